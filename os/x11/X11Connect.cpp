#include "os/x11/X11Connect.h"

#include <xcb/xcb.h>

namespace os {

std::mutex& x11ConnectLock() {
    static std::mutex lock;
    return lock;
}

xcb_connection_t* connectX11(int* screenNumber) {
    std::lock_guard<std::mutex> guard(x11ConnectLock());
    return xcb_connect(nullptr, screenNumber);
}

}  // namespace os
