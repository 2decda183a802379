#include "testing/X11TestMonitors.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <string>

namespace vqtest {

bool setTestMonitors(const std::vector<int>& widths, int height) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        return false;
    }
    int left = 0;
    for (size_t i = 0; i < widths.size(); ++i) {
        XRRMonitorInfo* info = XRRAllocateMonitor(display, 0);
        info->name = XInternAtom(display, ("TEST-" + std::to_string(i)).c_str(), False);
        info->primary = i == 0;
        info->x = left;
        info->width = widths[i];
        info->height = height;
        info->mwidth = 300;
        info->mheight = 200;
        XRRSetMonitor(display, DefaultRootWindow(display), info);
        XFree(info);
        left += widths[i];
    }
    int count = 0;
    XRRMonitorInfo* monitors = XRRGetMonitors(display, DefaultRootWindow(display), True, &count);
    XRRFreeMonitors(monitors);
    XCloseDisplay(display);
    return count >= static_cast<int>(widths.size());
}

}  // namespace vqtest
