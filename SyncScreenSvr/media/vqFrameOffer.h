#pragma once

#include <cstdint>

class vqBasePin;

// How the frame pins of decoders and renderers settle on a format. They never adopt one: a definite
// format is answered (true when the pin's own is unset and the format is one it takes, or equals its
// own), and an open question (-1) is answered by offering the peer the pin's formats in order and
// reporting the first that the peer takes.
namespace vqFrameOffer {
// Pixel formats, RGB24 first.
bool video(vqBasePin* self, vqBasePin* from, int32_t sampleKind, int32_t mediaKind, int32_t* outSampleKind,
           int32_t* outMediaKind);
// Sample formats 0 to 11, S16 first.
bool audio(vqBasePin* self, vqBasePin* from, int32_t sampleKind, int32_t mediaKind, int32_t* outSampleKind,
           int32_t* outMediaKind);
// The offer of self's own sample kind.
bool ofPin(vqBasePin* self, vqBasePin* from, int32_t sampleKind, int32_t mediaKind, int32_t* outSampleKind,
           int32_t* outMediaKind);
}  // namespace vqFrameOffer
