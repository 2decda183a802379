#pragma once

#include "runtime/vqWebViewServices.h"

#include <cstdint>
#include <vector>

namespace vqtest {

// Stands in for the web views: records the ids it is asked to close (0: every one).
class RecordingWebViews : public vqWebViewServices {
public:
    void CloseWebView(int64_t id) override { closed.push_back(id); }
    std::vector<int64_t> closed;
};

}  // namespace vqtest
