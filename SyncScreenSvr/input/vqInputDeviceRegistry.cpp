#include "SyncScreenSvr/input/vqInputDeviceRegistry.h"

#include "SyncScreenSvr/input/vqDXGICaptureDevice.h"
#include "SyncScreenSvr/input/vqGDICaptureDevice.h"
#include "SyncScreenSvr/input/vqSoundLoopBackDevice.h"

#include <cstring>

namespace {

template <class Device>
vqInputBaseDeviceObject* make() {
    return new Device;
}

constexpr int kDeviceKind = 2;

const vqInputDeviceEntry kLoopBack{0, kDeviceKind, "SoundLoopBack_Device", "capture windows audio from sound card",
                                   &make<vqSoundLoopBackDevice>, nullptr};
const vqInputDeviceEntry kGdi{1, kDeviceKind, "gdi_capture", "gdi_capture_device", &make<vqGDICaptureDevice>, &kLoopBack};
const vqInputDeviceEntry kDxgi{2, kDeviceKind, "dxgi_capture", "dxgi_capture_device", &make<vqDXGICaptureDevice>, &kGdi};

}  // namespace

const vqInputDeviceEntry* vqInputDeviceRegistry::head() { return &kDxgi; }

const vqInputDeviceEntry* vqInputDeviceRegistry::find(const std::string& name) {
    for (const vqInputDeviceEntry* entry = head(); entry; entry = entry->next) {
        if (name == entry->name) {
            return entry;
        }
    }
    return nullptr;
}

bool vqInputDeviceRegistry::splitUrl(const std::string& url, std::string* name, std::string* options) {
    size_t schemeLength = std::strlen(kScheme);
    if (url.compare(0, schemeLength, kScheme) != 0) {
        return false;
    }
    std::string device = url.substr(schemeLength);
    size_t question = device.find('?');
    if (question == std::string::npos) {
        *name = device;
        options->clear();
        return true;
    }
    if (question == 0 || question > kMaxNameLength) {
        return false;
    }
    *name = device.substr(0, question);
    *options = device.substr(question + 1);
    return true;
}
