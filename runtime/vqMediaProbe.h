#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What a media file holds, as its container tells.
struct vqMediaFacts {
    double durationSeconds = 0;
    int width = 0;  // of the first video stream as coded; 0 without one
    int height = 0;
    // Its pictures as shown: the coded size turned by the stream's display matrix.
    int displayWidth = 0;
    int displayHeight = 0;
};

struct AVStream;

// Quarter turns clockwise (0 to 3) that show the stream's pictures upright, by its display matrix.
int vqStreamQuarterTurns(const AVStream* stream);

// False when the file cannot be opened or read as media; the library's reason goes to error when given.
bool vqProbeMedia(const std::string& path, vqMediaFacts* facts, std::string* error = nullptr);

// One stream of a media file, as its container tells.
struct vqMediaStream {
    int index = 0;
    int id = 0;
    int kind = -1;  // 0 video, 1 audio, 2 data, 3 subtitle, 4 attachment, anything else unknown
    int64_t frames = 0;
    int64_t bitrate = 0;
    int width = 0;
    int height = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    int codec = 0;  // the library's codec id
};

// The file's streams in order and its duration in microseconds; the number of streams, or -1 when the
// file cannot be opened or read as media.
int vqProbeMediaStreams(const std::string& path, std::vector<vqMediaStream>* streams, int64_t* durationMicros);
