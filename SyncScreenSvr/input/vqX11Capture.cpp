#include "SyncScreenSvr/input/vqX11Capture.h"

#include "SyncScreenSvr/media/vqMediaLog.h"

#include <string>

bool vqX11Capture::connect() {
    std::string why;
    if (os::X11ScreenCapture::connect(&why))
        return true;
    sync_media_log(1, "-------------screen capture: %s-------------\r\n", why.c_str());
    return false;
}
