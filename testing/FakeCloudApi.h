#pragma once

#include "testing/FakeHttpServer.h"

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace vqtest {

// The cloud API on a FakeHttpServer: every request on "/" (GET query or POST form) must carry the test
// secret id, a nonce of 1..100000 and a signature that this fake recomputes itself (HMAC-SHA1 of method,
// host, "/?" and the sorted raw pairs, with the test secret key). A bad one is answered with the API's
// error object; a good one by the handler of its "Action".
class FakeCloudApi {
public:
    using Params = std::map<std::string, std::string>;
    // The "Response" object's members as JSON text (without braces is not allowed: a whole object).
    using Handler = std::function<std::string(const Params& params)>;

    FakeCloudApi(FakeHttpServer& server, std::string secretId, std::string secretKey);
    void onAction(const std::string& action, Handler handler);
    // The parameters of every request that passed the checks, in order.
    std::vector<Params> accepted() const;
    int refused() const;

    static std::string Hmac(const std::string& key, const std::string& text);

private:
    CannedReply Answer(const RecordedRequest& request);

    std::string secretId_;
    std::string secretKey_;
    mutable std::mutex lock_;
    std::map<std::string, Handler> handlers_;
    std::vector<Params> accepted_;
    int refused_ = 0;
};

}  // namespace vqtest
