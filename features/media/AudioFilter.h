#pragma once

#include "features/media/FilterGraph.h"

#include <functional>

struct AVFrame;

namespace ff {

// The decoded sound of one stream in the sound device's format, through an FFmpeg filter graph: signed
// 16-bit interleaved samples at the device's rate and channels, resampled and remixed as needed. The graph
// is built again whenever the decoded frames change format, channels, rate or serial.
class AudioFilter {
public:
    // rate, channels: the device's format, which every output frame takes.
    AudioFilter(int rate, int channels);
    AudioFilter(const AudioFilter&) = delete;
    AudioFilter& operator=(const AudioFilter&) = delete;

    // Feeds one decoded frame; take sees each frame that comes out. False when no graph could be built
    // for it (logged), so nothing comes.
    bool Filter(AVFrame* frame, int serial, const std::function<void(AVFrame*)>& take);

private:
    bool Build(const AVFrame* frame);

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
};

}  // namespace ff
