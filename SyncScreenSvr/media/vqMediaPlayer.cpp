#include "SyncScreenSvr/media/vqMediaPlayer.h"

#include "SyncScreenSvr/media/vqBaseFilter.h"
#include "SyncScreenSvr/media/vqBaseInputSourceFilter.h"
#include "SyncScreenSvr/media/vqBaseMediaSourceFilter.h"
#include "SyncScreenSvr/media/vqBasePin.h"
#include "SyncScreenSvr/media/vqBaseStreamDecodeFilter.h"

#include <cstring>

namespace {

constexpr char kInputScheme[] = "vqinput://";

vqBaseFilter* makeAutoreleased(const vqMediaFilterMakers::Make& make) {
    vqBaseFilter* filter = make ? make() : nullptr;
    if (filter) {
        filter->autorelease();
    }
    return filter;
}

}  // namespace

vqMediaFilterMakers vqMediaFilterMakers::librarySources() {
    vqMediaFilterMakers makers;
    makers.inputSource = [] { return new vqBaseInputSourceFilter; };
    makers.mediaSource = [] { return new vqBaseMediaSourceFilter; };
    return makers;
}

vqMediaFilterMakers vqMediaFilterMakers::librarySourcesAndDecoders() {
    vqMediaFilterMakers makers = librarySources();
    makers.videoDecode = [] { return new vqBaseVideoStreamDecodeFilter; };
    makers.audioDecode = [] { return new vqBaseAudioStreamDecodeFilter; };
    return makers;
}

vqMediaPlayer::vqMediaPlayer(vqMediaFilterMakers makers) : makers_(std::move(makers)) {}

vqBaseFilter* vqMediaPlayer::createSourceFilter(const char* url) {
    if (!url) {
        return nullptr;
    }
    bool input = std::strncmp(url, kInputScheme, sizeof(kInputScheme) - 1) == 0;
    return makeAutoreleased(input ? makers_.inputSource : makers_.mediaSource);
}

vqBaseFilter* vqMediaPlayer::createFilterFor(vqBasePin* pin, int32_t, int32_t) {
    if (!pin) {
        return nullptr;
    }
    switch (pin->getSampleKind()) {
        case vqBasePin::kVideoFrames:
            return makeAutoreleased(makers_.videoRender);
        case vqBasePin::kAudioFrames:
            return makeAutoreleased(makers_.audioRender);
        case vqBasePin::kPackets:
            if (pin->getMediaKind() == vqBasePin::kVideo) {
                return makeAutoreleased(makers_.videoDecode);
            }
            if (pin->getMediaKind() == vqBasePin::kAudio) {
                return makeAutoreleased(makers_.audioDecode);
            }
            return nullptr;
        default:
            return nullptr;
    }
}
