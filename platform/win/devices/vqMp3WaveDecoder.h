#pragma once

#include <cstdint>
#include <string>

// Decodes an MPEG audio file into a 16-bit PCM WAVE file of its rate and channels.
class vqMp3WaveDecoder {
public:
    // False when the file holds no MPEG audio, cannot be read or written, or would decode to more than
    // maxMs milliseconds or past the 4 GiB a WAVE file can tell; the WAVE file is removed then.
    static bool Decode(const std::string& mp3, const std::string& wave, int64_t maxMs);
};
