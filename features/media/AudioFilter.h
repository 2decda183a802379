#pragma once

#include "features/media/FilterGraph.h"

#include <cstdint>
#include <functional>
#include <vector>

struct AVFrame;
struct SwrContext;

namespace ff {

// The decoded sound of one stream in the sound device's format, through an FFmpeg filter graph: signed
// 16-bit interleaved samples at the device's rate and channels, resampled and remixed as needed. The graph
// is built again whenever the decoded frames change format, channels, rate or serial.
class AudioFilter {
public:
    // rate, channels: the device's format, which every output frame takes.
    AudioFilter(int rate, int channels);
    ~AudioFilter();
    AudioFilter(const AudioFilter&) = delete;
    AudioFilter& operator=(const AudioFilter&) = delete;

    // Feeds one decoded frame; take sees each frame that comes out. False when no graph could be built
    // for it (logged), so nothing comes.
    bool Filter(AVFrame* frame, int serial, const std::function<void(AVFrame*)>& take);
    // Appends the samples of a frame that came out of Filter to out, as about wanted samples: sound that is
    // to close on the master clock is stretched or shrunk by a resampler, made when first needed. Without
    // one the samples are copied as they are.
    void Append(const AVFrame* filtered, int wanted, std::vector<int16_t>* out);

private:
    bool Build(const AVFrame* frame);
    bool MakeStretcher();
    void DropStretcher();

    int m_rate;
    int m_channels;
    FilterGraph m_graph;
    // What the graph was built for; a failed build is not tried again for the same frames.
    int m_sourceRate = 0;
    int m_sourceChannels = 0;
    int m_sourceFormat = -1;
    unsigned long long m_sourceLayout = 0;
    int m_serial = -1;
    bool m_failed = false;
    // Resamples the device's format to itself, with the compensation asked for; dropped with the graph, so
    // a seek leaves none of the sound before it inside.
    SwrContext* m_stretcher = nullptr;
};

}  // namespace ff
