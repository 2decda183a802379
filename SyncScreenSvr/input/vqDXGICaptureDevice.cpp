#include "SyncScreenSvr/input/vqDXGICaptureDevice.h"

#include "SyncScreenSvr/input/vqDeviceOptionValue.h"

bool vqDXGICaptureDevice::open(const char* params, AVDictionary** options) {
    if (!options) {
        return false;
    }
    vqInputBaseDeviceObject::open(params, options);
    monitorIndex_ = vqDeviceOptionValue::integer(*options, "monitor", -1);
    return monitorIndex_ >= 0;
}

bool vqDXGICaptureDevice::chooseTarget(vqX11Capture& screen, vqCaptureRect* target) {
    std::vector<vqCaptureRect> monitors = screen.monitors();
    if (monitorIndex_ < 0 || static_cast<size_t>(monitorIndex_) >= monitors.size()) {
        return false;
    }
    *target = monitors[static_cast<size_t>(monitorIndex_)];
    return true;
}
