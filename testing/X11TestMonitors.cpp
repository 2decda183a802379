/*
 * Changes the X server's layout through RandR, each function over a short-lived connection of its
 * own: one places monitors side by side, the other resizes the whole screen. Both return false if
 * no display opens, and otherwise judge success by what the server reports afterwards, not by the
 * results of the individual requests.
 */
#include "testing/X11TestMonitors.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <string>

namespace vqtest {

bool setTestMonitors(const std::vector<int>& widths, int height, size_t primary) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        return false;
    }
    int left = 0;
    for (size_t i = 0; i < widths.size(); ++i) {
        XRRMonitorInfo* info = XRRAllocateMonitor(display, 0);
        info->name = XInternAtom(display, ("TEST-" + std::to_string(i)).c_str(), False);
        // An index past the end of widths leaves every monitor defined here non-primary.
        info->primary = i == primary;
        info->x = left;
        info->width = widths[i];
        info->height = height;
        info->mwidth = 300;
        info->mheight = 200;
        XRRSetMonitor(display, DefaultRootWindow(display), info);
        XFree(info);
        // Widths of 800 and 1024 put the monitors at x 0 and 800.
        left += widths[i];
    }
    int count = 0;
    // This query waits for a reply, so the monitor requests queued before it have been processed
    // by then. The count may include monitors defined elsewhere, hence the >= below.
    XRRMonitorInfo* monitors = XRRGetMonitors(display, DefaultRootWindow(display), True, &count);
    XRRFreeMonitors(monitors);
    XCloseDisplay(display);
    return count >= static_cast<int>(widths.size());
}

bool setTestScreenSize(int width, int height) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        return false;
    }
    Window root = DefaultRootWindow(display);
    XRRScreenResources* resources = XRRGetScreenResourcesCurrent(display, root);
    for (int i = 0; resources && i < resources->ncrtc; ++i) {
        // No mode and no outputs switches the CRTC off. RandR refuses a screen size that an active
        // CRTC would not fit into, so this precedes the resize.
        XRRSetCrtcConfig(display, resources, resources->crtcs[i], CurrentTime, 0, 0, None, RR_Rotate_0, nullptr, 0);
    }
    // The size in millimetres corresponds to 96 dots per inch (25.4 / 96): a width of 1280 gives
    // 338 after integer division.
    XRRSetScreenSize(display, root, width, height, width * 254 / 960, height * 254 / 960);
    for (int o = 0; resources && o < resources->noutput; ++o) {
        XRROutputInfo* output = XRRGetOutputInfo(display, resources, resources->outputs[o]);
        for (int m = 0; output && output->ncrtc > 0 && m < output->nmode; ++m) {
            // An output lists only mode ids, so the dimensions are looked up in the shared table.
            // Without an exact match, its CRTC stays off.
            for (int k = 0; k < resources->nmode; ++k) {
                const XRRModeInfo& mode = resources->modes[k];
                if (mode.id == output->modes[m] && static_cast<int>(mode.width) == width &&
                    static_cast<int>(mode.height) == height) {
                    XRRSetCrtcConfig(display, resources, output->crtcs[0], CurrentTime, 0, 0, mode.id, RR_Rotate_0,
                                     &resources->outputs[o], 1);
                }
            }
        }
        XRRFreeOutputInfo(output);
    }
    XRRFreeScreenResources(resources);
    XSync(display, False);
    Window unusedRoot = 0;
    int x = 0;
    int y = 0;
    unsigned int w = 0;
    unsigned int h = 0;
    unsigned int border = 0;
    unsigned int depth = 0;
    // The root window's real size decides the result, so a resize that did not take effect returns
    // false.
    XGetGeometry(display, root, &unusedRoot, &x, &y, &w, &h, &border, &depth);
    XCloseDisplay(display);
    return static_cast<int>(w) == width && static_cast<int>(h) == height;
}

}  // namespace vqtest
