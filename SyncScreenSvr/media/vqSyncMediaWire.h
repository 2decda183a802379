#pragma once

#include <cstdint>

struct AVChannelLayout;

// The numbers media records carry for media types, codecs, pixel and sample formats and channel layouts.
// They are FFmpeg 4's, which the classroom peers decode with, whatever FFmpeg this build links; values
// outside the tables are sent as "none" and refused when received.
namespace vqSyncMediaWire {

constexpr int32_t kMediaUnknown = -1;
constexpr int32_t kMediaVideo = 0;
constexpr int32_t kMediaAudio = 1;

constexpr int32_t kCodecNone = 0;
constexpr int32_t kCodecH264 = 27;
constexpr int32_t kCodecBmp = 78;
constexpr int32_t kCodecAac = 86018;

constexpr int32_t kFormatNone = -1;
constexpr int32_t kPixelYuv420p = 0;
constexpr int32_t kPixelRgb24 = 2;
constexpr int32_t kPixelBgr24 = 3;
constexpr int32_t kPixelBgra = 28;
constexpr int32_t kSampleS16 = 1;
constexpr int32_t kSampleFlt = 3;
constexpr int32_t kSampleS16p = 6;
constexpr int32_t kSampleFltp = 8;

// Channel masks: one bit per speaker position.
constexpr uint64_t kLayoutMono = 0x4;
constexpr uint64_t kLayoutStereo = 0x3;

int32_t mediaTypeToWire(int avMediaType);
int mediaTypeFromWire(int32_t wire);
int32_t codecIdToWire(int avCodecId);
int codecIdFromWire(int32_t wire);
int32_t pixelFormatToWire(int avPixelFormat);
int pixelFormatFromWire(int32_t wire);
int32_t sampleFormatToWire(int avSampleFormat);
int sampleFormatFromWire(int32_t wire);
// The layout's channel mask; 0 for layouts that are not given by speaker positions.
uint64_t channelLayoutToWire(const AVChannelLayout& layout);
// False (layout left empty) for a mask FFmpeg does not take.
bool channelLayoutFromWire(uint64_t mask, AVChannelLayout* layout);

}  // namespace vqSyncMediaWire
