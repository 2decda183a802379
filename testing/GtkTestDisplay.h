#pragma once

#include "engine/core/CCFileUtils.h"
#include "platform/win/vqGtkHost.h"
#include "testing/VirtualDisplay.h"

#include <X11/Xlib.h>
#include <gdk/gdkx.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace vqtest {

// GTK on the virtual display, with the program's resources (and so its font aliases) found as the program
// finds them. The X display; null when there is none, with the reason to skip in why (a failure to set up
// GTK or the resources is reported as a test failure too).
inline Display* GtkTestDisplay(std::string* why) {
    if (!VirtualDisplay::ensure(why))
        return nullptr;
    if (!vqGtkHost::Ensure()) {
        ADD_FAILURE() << "GTK did not start on the virtual display";
        return nullptr;
    }
    const char* source = std::getenv("VQ_SOURCE_DIR");
    if (!source) {
        ADD_FAILURE() << "VQ_SOURCE_DIR is not set";
        return nullptr;
    }
    cocos2d::CCFileUtils::sharedFileUtils()->addSearchPath(std::string(source) + "/res/");
    return gdk_x11_display_get_xdisplay(gdk_display_get_default());
}

}  // namespace vqtest
