#include "browser/modules/vqAudioTrackJoiner.h"

#include "base/vqFile.h"
#include "base/vqFileSystem.h"
#include "base/vqWaveFile.h"

#include <algorithm>

namespace {

// A WAVE file counts its bytes in 32 bits, its 44-byte header included.
constexpr int64_t kMaxWaveDataBytes = 0xFFFFFFFFll - 44;

struct ClipFacts {
    int sampleRate = 0;
    int bits = 0;
    int channels = 0;
    int64_t durationMs = 0;
};

bool readFacts(const std::string& path, ClipFacts* facts) {
    vqWaveFile wave;
    if (!wave.open(path.c_str(), false) || !wave.getFormat(&facts->sampleRate, &facts->bits, &facts->channels))
        return false;
    facts->durationMs = static_cast<int64_t>(wave.getDuration() * 1000.0f);
    wave.close();
    return true;
}

}  // namespace

vqAudioTrackJoiner::Joined vqAudioTrackJoiner::Join(const std::vector<vqAudioClip>& clips, int64_t totalMs,
                                                    const std::string& track, int64_t maxMs) {
    if (clips.empty() || totalMs > maxMs)
        return Joined::InvalidParams;
    ClipFacts format;
    if (!readFacts(clips[0].wave, &format))
        return Joined::InvalidAudio;
    // The track's end as the clips will leave it, known before a byte is written.
    int64_t end = 0;
    int64_t longest = std::max<int64_t>(totalMs, 0);
    for (const vqAudioClip& clip : clips) {
        if (clip.beginMs > maxMs)
            return Joined::InvalidParams;
        ClipFacts facts;
        if (!readFacts(clip.wave, &facts))
            return Joined::InvalidAudio;
        end = (clip.beginMs >= 0 ? clip.beginMs : end) + facts.durationMs;
        longest = std::max(longest, end);
    }
    const int64_t bytesPerSecond = static_cast<int64_t>(format.sampleRate) * format.channels * format.bits / 8;
    if (longest > maxMs || longest / 1000 * bytesPerSecond > kMaxWaveDataBytes)
        return Joined::InvalidParams;

    vq_make_parent_dirs(track.c_str());
    vq_remove(track.c_str());
    vqWaveFile output;
    if (!output.create(track.c_str(), format.sampleRate, format.bits, format.channels))
        return Joined::CannotCreate;
    for (const vqAudioClip& clip : clips) {
        const float seconds = clip.beginMs >= 0 ? static_cast<float>(clip.beginMs) / 1000.0f : -1.0f;
        if (!output.appendFile(seconds, clip.wave.c_str())) {
            output.close();
            return Joined::InvalidAudio;
        }
    }
    if (totalMs > 0)
        output.seekTime(static_cast<float>(totalMs) / 1000.0f, true);
    output.close();
    return Joined::Done;
}
