#include "SyncScreenSvr/media/vqBaseInputSourceFilter.h"

#include "SyncScreenSvr/input/vqInputBaseDeviceObject.h"
#include "SyncScreenSvr/input/vqInputDeviceRegistry.h"
#include "SyncScreenSvr/media/vqMediaEvent.h"
#include "SyncScreenSvr/media/vqMediaLog.h"
#include "SyncScreenSvr/media/vqReferenceClock.h"
#include "base/vqJson.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
#include <libavutil/mem.h>
}

vqBaseInputSourceFilter::vqBaseInputSourceFilter() { setName("vqBaseInputSourceFilter"); }

vqBaseInputSourceFilter::~vqBaseInputSourceFilter() {
    if (device_) {
        device_->readClose();
        keepContext(nullptr);
        device_->release();
    }
    sync_media_log(2, "-------------vqBaseInputSourceFilter Thread  free......-------------\r\n");
}

vqReferenceClock* vqBaseInputSourceFilter::createClock() {
    // Runs from the moment it is made: a live device's stamps come from it.
    auto* clock = new vqReferenceClock;
    setOwnClock(clock);
    return clock;
}

bool vqBaseInputSourceFilter::openInput(const std::string& url, AVFormatContext* context) {
    std::string name;
    std::string options;
    const vqInputDeviceEntry* entry = nullptr;
    if (!vqInputDeviceRegistry::splitUrl(url, &name, &options) || !(entry = vqInputDeviceRegistry::find(name)) ||
        !entry->create) {
        return false;
    }
    vqRef<vqInputBaseDeviceObject> device(entry->create());
    AVDictionary* dictionary = nullptr;
    bool ok = device && device->setOwner(this) && device->open(options.c_str(), &dictionary);
    if (ok) {
        // As FFmpeg's open leaves a live input: no duration, no start.
        context->url = av_strdup(url.c_str());
        context->duration = AV_NOPTS_VALUE;
        context->start_time = AV_NOPTS_VALUE;
        ok = device->readHeader(context, &dictionary) == 0;
    }
    av_dict_free(&dictionary);
    if (ok) {
        device_ = device.detach();
    }
    return ok;
}

int vqBaseInputSourceFilter::onOpenSource() {
    postEvent(vqMediaEvent::kOpen, 0, 0, this);
    std::string address = url();
    AVFormatContext* context = getShowManager() && !address.empty() ? newInterruptibleContext() : nullptr;
    bool ok = context && openInput(address, context);
    if (ok) {
        keepContext(context);
    } else {
        avformat_free_context(context);
    }
    onOpened(ok);
    if (ok) {
        // The document names the library's own input, as a registered format would be named.
        mediaInfo()->setString("name", inputName());
    }
    postEvent(vqMediaEvent::kOpen, ok ? 1 : -1, 0, this);
    return 0;
}

int vqBaseInputSourceFilter::readPacket(AVPacket* packet) { return device_ ? device_->readPacket(packet) : AVERROR_EOF; }

int vqBaseInputSourceFilter::onEndOfInput() {
    setEndOfInput(true);
    return 10;
}
