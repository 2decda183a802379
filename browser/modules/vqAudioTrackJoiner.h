#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One recorded clip of a track: its PCM WAVE file and where it begins (milliseconds; negative: after the
// clip before it).
struct vqAudioClip {
    std::string wave;
    int beginMs = -1;
};

// Joins recorded clips into one PCM WAVE track in the first clip's format, a later clip overwriting the
// track from its beginning on and gaps filled with silence.
class vqAudioTrackJoiner {
public:
    // The longest track a page may ask for unless the settings say otherwise.
    static constexpr int64_t kDefaultMaxTrackMs = 2 * 3600 * 1000;
    enum class Joined { Done, InvalidParams, InvalidAudio, CannotCreate };

    // totalMs above 0 sets the track's length. Times above maxMs, or a track that would not fit a WAVE
    // file, are refused before anything is written.
    static Joined Join(const std::vector<vqAudioClip>& clips, int64_t totalMs, const std::string& track,
                       int64_t maxMs = kDefaultMaxTrackMs);
};
