#pragma once

#include <mutex>

struct xcb_connection_t;

namespace os {

// libXau names the X authority file in a static buffer, so the process makes its X connections one at a
// time: ours through connectX11, those another library makes (SDL's video start) under x11ConnectLock.
std::mutex& x11ConnectLock();
// xcb_connect to $DISPLAY under that lock; check the result with xcb_connection_has_error.
xcb_connection_t* connectX11(int* screenNumber);

}  // namespace os
