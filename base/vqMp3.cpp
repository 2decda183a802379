#include "base/vqMp3.h"

#include "base/vqFile.h"

namespace {

// Bits per second / 1000, by [MPEG-1 or not][layer I, II, III][index].
constexpr int kBitrates[2][3][16] = {
    {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, 0},
     {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, 0},
     {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0}},
    {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256, 0},
     {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0},
     {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0}},
};

// By version field (0 MPEG-2.5, 2 MPEG-2, 3 MPEG-1) and rate index.
constexpr int kSampleRates[4][3] = {
    {11025, 12000, 8000}, {0, 0, 0}, {22050, 24000, 16000}, {44100, 48000, 32000}};

struct Frame {
    int length;
    int samples;
    int sampleRate;
    int bitrate;
};

bool parseHeader(const unsigned char* h, Frame* frame) {
    int version = (h[1] >> 3) & 3;
    int layerBits = (h[1] >> 1) & 3;
    int bitrateIndex = h[2] >> 4;
    int rateIndex = (h[2] >> 2) & 3;
    if (h[0] != 0xFF || (h[1] & 0xE0) != 0xE0 || version == 1 || layerBits == 0 || bitrateIndex == 15 ||
        rateIndex == 3) {
        return false;
    }
    int layer = 4 - layerBits;  // 1, 2 or 3
    bool mpeg1 = version == 3;
    int padding = (h[2] >> 1) & 1;
    frame->sampleRate = kSampleRates[version][rateIndex];
    frame->bitrate = kBitrates[mpeg1 ? 0 : 1][layer - 1][bitrateIndex] * 1000;
    frame->samples = layer == 1 ? 384 : (layer == 3 && !mpeg1 ? 576 : 1152);
    if (layer == 1) {
        frame->length = frame->bitrate * 384 / frame->sampleRate / 8 + padding * 4;
    } else {
        frame->length = frame->samples * frame->bitrate / frame->sampleRate / 8 + padding;
    }
    return true;
}

}  // namespace

int vq_mp3_skip_id3(VQFILE* file, int64_t fileSize) {
    unsigned char header[10];
    if (vq_fread(header, 1, 10, file) != 10) {
        return -1;
    }
    if (header[0] != 'I' || header[1] != 'D' || header[2] != '3') {
        return 0;
    }
    int64_t size =
        ((header[6] & 0x7F) << 21 | (header[7] & 0x7F) << 14 | (header[8] & 0x7F) << 7 | (header[9] & 0x7F)) +
        10;
    return size < fileSize ? static_cast<int>(size) : -1;
}

int vq_mp3_duration(const char* path) {
    if (path == nullptr || *path == '\0') {
        return -1;
    }
    VQFILE* file = vq_fopen(path, "rb");
    if (file == nullptr) {
        return -1;
    }
    vq_fseek(file, 0, 2);
    int64_t size = vq_ftell(file);
    vq_fseek(file, 0, 0);
    int skip = vq_mp3_skip_id3(file, size);
    if (skip < 0) {
        vq_fclose(file);
        return -1;
    }
    vq_fseek(file, skip, 0);
    int64_t remaining = size - skip;
    double duration = 0;
    unsigned char header[4];
    while (remaining > 0 && vq_fread(header, 1, 4, file) == 4) {
        Frame frame{};
        if (!parseHeader(header, &frame)) {
            if (vq_fseek(file, -3, 1) != 0) {
                break;
            }
            continue;
        }
        if (frame.bitrate == 0) {
            vq_fclose(file);
            return -1;
        }
        duration += static_cast<double>(frame.samples) / frame.sampleRate * 1000.0;
        remaining -= frame.length;
        if (vq_fseek(file, frame.length - 4, 1) != 0) {
            break;
        }
    }
    vq_fclose(file);
    return static_cast<int>(duration);
}
