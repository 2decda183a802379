#include "SyncScreenSvr/input/vqGDICaptureDevice.h"

#include "SyncScreenSvr/input/vqDeviceOptionValue.h"
#include "SyncScreenSvr/input/vqInputDeviceDescInfo.h"

bool vqGDICaptureDevice::open(const char* params, AVDictionary** options) {
    if (!options) {
        return false;
    }
    vqInputBaseDeviceObject::open(params, options);
    monitorIndex_ = -1;
    title_.clear();
    byTitle_ = vqDeviceOptionValue::has(*options, "title");
    if (byTitle_) {
        title_ = vqDeviceOptionValue::text(*options, "title");
        vqX11Capture screen;
        vqCaptureRect area;
        return screen.connect() && screen.findWindow(title_, &area);
    }
    if (vqDeviceOptionValue::has(*options, "monitor")) {
        monitorIndex_ = vqDeviceOptionValue::integer(*options, "monitor", -1);
        return true;
    }
    return vqDeviceOptionValue::has(*options, "desktop");
}

bool vqGDICaptureDevice::enumDevices(vqInputDeviceDescList* list) {
    if (!vqScreenCaptureDevice::enumDevices(list)) {
        return false;
    }
    list->append({"window", "capture window image to stream",
                  "\"title=window name&frame_rate=25&draw_cursor=1&view_width=200&view_height=300&offset_x=100&offset_y=100\"",
                  0, 0, 0, 0, 0});
    vqX11Capture screen;
    vqCaptureRect desktop = screen.connect() ? screen.screen() : vqCaptureRect{};
    list->append({"desktop", "capture desktop image to stream",
                  "\"desktop=1&frame_rate=25&draw_cursor=1&view_width=200&view_height=300&offset_x=100&offset_y=100\"",
                  0, desktop.left, desktop.top, desktop.width(), desktop.height()});
    return true;
}

bool vqGDICaptureDevice::chooseTarget(vqX11Capture& screen, vqCaptureRect* target) {
    if (byTitle_) {
        // The window's area as it is now; it stays fixed while the window moves.
        return screen.findWindow(title_, target);
    }
    std::vector<vqCaptureRect> monitors = screen.monitors();
    if (monitorIndex_ >= 0 && static_cast<size_t>(monitorIndex_) < monitors.size()) {
        *target = monitors[static_cast<size_t>(monitorIndex_)];
        return true;
    }
    monitorIndex_ = -1;
    *target = screen.screen();
    return true;
}
