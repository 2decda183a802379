#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ff {

// One stream of a media file, as its container's header tells. Frame count and bit rate are the low
// 32 bits of the library's values.
struct MediaStreamInfo {
    int index = 0;
    int id = 0;
    int mediaType = -1;  // 0 video, 1 audio, 2 data, 3 subtitle, 4 attachment
    int frameCount = 0;
    int64_t durationMicros = 0;  // the container's; 0 when missing
    int codecId = 0;
    int bitRate = 0;
    int width = 0;
    int height = 0;
    int sampleRate = 0;
    int bitsPerCodedSample = 0;
};

}  // namespace ff

// The first video stream's size, as shown (turned by a quarter or three) or, with codedSize, as stored,
// and the file's duration (0 when unknown). False for a file that does not open or holds no video; the
// outputs are then left as they were.
bool GetVideoFileInfo(const std::string& path, int* width, int* height, double* durationSeconds,
                      bool codedSize);

// One record per stream; -1 for a file that does not open (streams left as they were).
int GetMediaStreams(const std::string& path, std::vector<ff::MediaStreamInfo>* streams);
