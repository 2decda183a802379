#pragma once

#include "os/x11/X11ScreenCapture.h"

// The X server's screen as the capture devices read it; the connection's failure goes to the media log.
class vqX11Capture : public os::X11ScreenCapture {
public:
    bool connect();
};
