// A device URL as a host or a settings file gives it: split into name and option text, the option text
// parsed, the screen device's option block filled from it.
#include "SyncScreenSvr/input/vqInputBaseDeviceObject.h"
#include "SyncScreenSvr/input/vqInputDeviceOptions.h"
#include "SyncScreenSvr/input/vqInputDeviceRegistry.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
}

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

struct OptionsOnly : vqInputBaseDeviceObject {
    int getPrivDataSize() const override { return sizeof(vqScreenCaptureOptions); }
    const AVClass* getOptionClass() const override { return vqInputDeviceOptions::screenCaptureClass(); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string url = "vqinput://" + std::string(reinterpret_cast<const char*>(data), size);
    std::string name;
    std::string text;
    if (!vqInputDeviceRegistry::splitUrl(url, &name, &text)) {
        text = url;
    }
    vqInputDeviceRegistry::find(name);
    auto* device = new OptionsOnly;
    AVDictionary* options = nullptr;
    device->open(text.c_str(), &options);
    AVFormatContext* context = avformat_alloc_context();
    device->readHeader(context, &options);
    av_dict_free(&options);
    avformat_free_context(context);
    device->release();
    return 0;
}
