#include "SyncScreenSvr/media/vqFrameOffer.h"

#include "SyncScreenSvr/media/vqBasePin.h"

#include <algorithm>
#include <iterator>

namespace {

// AVPixelFormat values in the order they are offered.
constexpr int32_t kPixelFormats[] = {2, 25, 3, 26, 36, 37, 40, 41, 0, 4};
// AVSampleFormat values in the order they are offered.
constexpr int32_t kSampleFormats[] = {1, 2, 3, 4, 5, 0, 6, 7, 8, 9, 10, 11};

template <size_t N>
bool offer(vqBasePin* self, vqBasePin* from, int32_t sampleKind, int32_t mediaKind, int32_t* outMediaKind,
           const int32_t (&formats)[N]) {
    int32_t own = self->getMediaKind();
    int32_t answer = own;
    bool ok = false;
    if (mediaKind != vqBasePin::kAnyMedia) {
        ok = own != vqBasePin::kAnyMedia
                 ? mediaKind == own
                 : std::find(std::begin(formats), std::end(formats), mediaKind) != std::end(formats);
        if (ok) {
            answer = mediaKind;
        }
    } else if (!from) {
        ok = true;
    } else if (own != vqBasePin::kAnyMedia) {
        ok = from->acceptMediaType(self, sampleKind, own, nullptr, nullptr);
    } else {
        for (int32_t format : formats) {
            if (from->acceptMediaType(self, sampleKind, format, nullptr, nullptr)) {
                answer = format;
                ok = true;
                break;
            }
        }
    }
    if (outMediaKind) {
        *outMediaKind = answer;
    }
    return ok;
}

}  // namespace

namespace vqFrameOffer {

bool video(vqBasePin* self, vqBasePin* from, int32_t sampleKind, int32_t mediaKind, int32_t* outSampleKind,
           int32_t* outMediaKind) {
    if (sampleKind != vqBasePin::kVideoFrames) {
        return false;
    }
    if (outSampleKind) {
        *outSampleKind = vqBasePin::kVideoFrames;
    }
    return offer(self, from, sampleKind, mediaKind, outMediaKind, kPixelFormats);
}

bool audio(vqBasePin* self, vqBasePin* from, int32_t sampleKind, int32_t mediaKind, int32_t* outSampleKind,
           int32_t* outMediaKind) {
    if (sampleKind != vqBasePin::kAudioFrames) {
        return false;
    }
    if (outSampleKind) {
        *outSampleKind = vqBasePin::kAudioFrames;
    }
    return offer(self, from, sampleKind, mediaKind, outMediaKind, kSampleFormats);
}

bool ofPin(vqBasePin* self, vqBasePin* from, int32_t sampleKind, int32_t mediaKind, int32_t* outSampleKind,
           int32_t* outMediaKind) {
    return self->getSampleKind() == vqBasePin::kVideoFrames
               ? video(self, from, sampleKind, mediaKind, outSampleKind, outMediaKind)
               : audio(self, from, sampleKind, mediaKind, outSampleKind, outMediaKind);
}

}  // namespace vqFrameOffer
