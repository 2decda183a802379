#pragma once

#include "runtime/vqServiceSlot.h"

#include <cstdint>

// What the application object asks of the embedded browser's web-view manager. The browser registers
// itself at start-up; until then there are no web views.
class vqWebViewServices {
public:
    virtual ~vqWebViewServices() = default;

    // Closes the web view with that id; 0 closes every open one and empties the registry.
    virtual void CloseWebView(int64_t /*id*/) {}
};

inline vqWebViewServices& GetWebViewServices() {
    return vqServiceSlot<vqWebViewServices>::get();
}
