#include "platform/win/devices/vqMp3WaveDecoder.h"

#include "base/vqFile.h"
#include "base/vqWaveFile.h"

#include <lame/lame.h>

#include <memory>
#include <vector>

namespace {

constexpr size_t kChunkBytes = 16384;
// hip_decode1 gives at most one frame; room for any frame size.
constexpr size_t kMaxFrameSamples = 4608;

struct HipDeleter {
    void operator()(hip_global_flags* hip) const { hip_decode_exit(hip); }
};

constexpr int64_t kLargestWaveData = 0xFFFFFFFFll - 44;

struct FileCloser {
    void operator()(VQFILE* file) const { vq_fclose(file); }
};

// Writes the decoded frames; the WAVE file is made once the first header tells rate and channels.
class WaveWriter {
public:
    WaveWriter(const std::string& path, int64_t maxMs) : m_path(path), m_maxMs(maxMs) {}
    bool Write(const mp3data_struct& header, const short* left, const short* right, int samples) {
        if (!m_open) {
            if (header.samplerate <= 0 || header.stereo < 1 || header.stereo > 2 ||
                !m_wave.create(m_path.c_str(), header.samplerate, 16, header.stereo))
                return false;
            m_open = true;
            m_rate = header.samplerate;
            m_channels = header.stereo;
        }
        m_samples += samples;
        if (m_samples * 1000 / m_rate > m_maxMs)
            return false;
        // The header's sizes are 32 bits: a longer file would wrap them.
        if (m_samples * m_channels * 2 > kLargestWaveData)
            return false;
        std::vector<short> interleaved(static_cast<size_t>(samples) * m_channels);
        for (int at = 0; at < samples; ++at) {
            interleaved[static_cast<size_t>(at) * m_channels] = left[at];
            if (m_channels == 2)
                interleaved[static_cast<size_t>(at) * 2 + 1] = right[at];
        }
        const int bytes = static_cast<int>(interleaved.size() * sizeof(short));
        return m_wave.write(interleaved.data(), bytes) == bytes;
    }
    bool Close() { return m_open && m_samples > 0 && m_wave.close(); }

private:
    std::string m_path;
    int64_t m_maxMs;
    vqWaveFile m_wave;
    bool m_open = false;
    int m_rate = 0;
    int m_channels = 0;
    int64_t m_samples = 0;
};

}  // namespace

bool vqMp3WaveDecoder::Decode(const std::string& mp3, const std::string& wave, int64_t maxMs) {
    std::unique_ptr<VQFILE, FileCloser> input(vq_fopen(mp3.c_str(), "rb"));
    std::unique_ptr<hip_global_flags, HipDeleter> hip(hip_decode_init());
    if (!input || !hip)
        return false;
    WaveWriter writer(wave, maxMs);
    std::vector<unsigned char> chunk(kChunkBytes);
    std::vector<short> left(kMaxFrameSamples), right(kMaxFrameSamples);
    mp3data_struct header{};
    bool ok = true;
    bool atEnd = false;
    // A frame that gives no samples (a tag frame) answers 0 like a frame still incomplete: at the end of
    // the file the decoder is asked once more before it counts as drained.
    int emptyAtEnd = 0;
    while (ok && emptyAtEnd < 2) {
        int samples = hip_decode1_headers(hip.get(), chunk.data(), 0, left.data(), right.data(), &header);
        if (samples == 0 && !atEnd) {
            const int64_t read = vq_fread(chunk.data(), 1, static_cast<int64_t>(chunk.size()), input.get());
            atEnd = read <= 0;
            if (!atEnd)
                samples = hip_decode1_headers(hip.get(), chunk.data(), static_cast<size_t>(read), left.data(),
                                              right.data(), &header);
        } else if (samples == 0) {
            ++emptyAtEnd;
        }
        if (samples < 0)
            ok = false;
        else if (samples > 0)
            ok = header.header_parsed && writer.Write(header, left.data(), right.data(), samples);
    }
    if (ok && writer.Close())
        return true;
    writer.Close();
    vq_remove(wave.c_str());
    return false;
}
