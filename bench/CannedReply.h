#pragma once

// A JSON reply as the HTTP layer hands it to a screen, made before the timed part of a round.

#include "base/vqHttpResponse.h"

#include <memory>
#include <string>

namespace bench {

inline std::unique_ptr<vqHttpResponse> jsonReply(const std::string& body) {
    static const std::string header = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n\r\n";
    auto response = std::make_unique<vqHttpResponse>();
    response->setBody(header.c_str(), static_cast<int>(header.size()), body.c_str(),
                      static_cast<int>(body.size()));
    response->status = 200;
    return response;
}

}  // namespace bench
