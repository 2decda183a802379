#include "features/media/AudioFilter.h"

extern "C" {
#include <libavfilter/avfilter.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libavutil/samplefmt.h>
#include <libswresample/swresample.h>
}

#include <algorithm>
#include <cstdio>
#include <string>

namespace ff {

namespace {

const char* SampleFormatName(int format) {
    const char* name = av_get_sample_fmt_name(static_cast<AVSampleFormat>(format));
    return name ? name : "none";
}

// The layout's channel mask; 0 when it is not a plain one of as many channels as the frame has.
unsigned long long LayoutMask(const AVFrame* frame) {
    const AVChannelLayout& layout = frame->ch_layout;
    return layout.order == AV_CHANNEL_ORDER_NATIVE ? layout.u.mask : 0;
}

}  // namespace

AudioFilter::AudioFilter(int rate, int channels) : m_rate(rate), m_channels(channels) {}

AudioFilter::~AudioFilter() {
    DropStretcher();
}

void AudioFilter::DropStretcher() {
    swr_free(&m_stretcher);
}

bool AudioFilter::MakeStretcher() {
    AVChannelLayout layout;
    av_channel_layout_default(&layout, m_channels);
    const int made = swr_alloc_set_opts2(&m_stretcher, &layout, AV_SAMPLE_FMT_S16, m_rate, &layout,
                                         AV_SAMPLE_FMT_S16, m_rate, 0, nullptr);
    av_channel_layout_uninit(&layout);
    if (made < 0 || swr_init(m_stretcher) < 0) {
        char line[256];
        std::snprintf(
            line, sizeof line,
            "Cannot create sample rate converter for conversion of %d Hz %s %d channels to %d Hz %s "
            "%d channels!",
            m_rate, SampleFormatName(AV_SAMPLE_FMT_S16), m_channels, m_rate,
            SampleFormatName(AV_SAMPLE_FMT_S16), m_channels);
        LogMediaLine(line);
        DropStretcher();
        return false;
    }
    return true;
}

void AudioFilter::Append(const AVFrame* filtered, int wanted, std::vector<int16_t>* out) {
    const int samples = filtered->nb_samples;
    const size_t channels = static_cast<size_t>(m_channels);
    const auto* data = reinterpret_cast<const int16_t*>(filtered->data[0]);
    if (samples <= 0)
        return;
    if (wanted != samples && !m_stretcher)
        MakeStretcher();
    if (!m_stretcher) {
        out->insert(out->end(), data, data + static_cast<size_t>(samples) * channels);
        return;
    }
    // The same rate in and out: the difference is spread over the wanted samples.
    if (wanted != samples && swr_set_compensation(m_stretcher, wanted - samples, wanted) < 0) {
        LogMediaLine("swr_set_compensation() failed");
        out->insert(out->end(), data, data + static_cast<size_t>(samples) * channels);
        return;
    }
    const int room = wanted + 256;
    const size_t start = out->size();
    out->resize(start + static_cast<size_t>(room) * channels);
    auto* target = reinterpret_cast<uint8_t*>(out->data() + start);
    // The frame is only read; the call wants its planes typed so.
    auto** source = const_cast<const uint8_t**>(filtered->extended_data);
    const int made = swr_convert(m_stretcher, &target, room, source, samples);
    out->resize(start + static_cast<size_t>(std::max(made, 0)) * channels);
    if (made < 0) {
        LogMediaLine("swr_convert() failed");
    } else if (made == room) {
        LogMediaLine("audio buffer is probably too small");
        swr_init(m_stretcher);
    }
}

bool AudioFilter::Build(const AVFrame* frame) {
    char source[256];
    int length = std::snprintf(
        source, sizeof source, "sample_rate=%d:sample_fmt=%s:channels=%d:time_base=%d/%d", frame->sample_rate,
        SampleFormatName(frame->format), frame->ch_layout.nb_channels, 1, frame->sample_rate);
    if (const unsigned long long mask = LayoutMask(frame); mask != 0 && length > 0)
        std::snprintf(source + length, sizeof source - length, ":channel_layout=0x%llx", mask);
    if (!m_graph.Begin("abuffer", source, "abuffersink"))
        return false;
    AVChannelLayout target;
    av_channel_layout_default(&target, m_channels);
    char targetLayout[64] = {};
    av_channel_layout_describe(&target, targetLayout, sizeof targetLayout);
    av_channel_layout_uninit(&target);
    static const AVSampleFormat kFormats[] = {AV_SAMPLE_FMT_S16, AV_SAMPLE_FMT_NONE};
    const int rates[] = {m_rate, -1};
    AVFilterContext* sink = m_graph.Sink();
    m_graph.Check(
        av_opt_set_int_list(sink, "sample_fmts", kFormats, AV_SAMPLE_FMT_NONE, AV_OPT_SEARCH_CHILDREN));
    m_graph.Check(av_opt_set_int(sink, "all_channel_counts", 0, AV_OPT_SEARCH_CHILDREN));
    m_graph.Check(av_opt_set(sink, "ch_layouts", targetLayout, AV_OPT_SEARCH_CHILDREN));
    m_graph.Check(av_opt_set_int_list(sink, "sample_rates", rates, -1, AV_OPT_SEARCH_CHILDREN));
    return m_graph.End("configure_audio_filters");
}

bool AudioFilter::Filter(AVFrame* frame, int serial, const std::function<void(AVFrame*)>& take) {
    const unsigned long long layout = LayoutMask(frame);
    if (frame->sample_rate != m_sourceRate || frame->ch_layout.nb_channels != m_sourceChannels ||
        frame->format != m_sourceFormat || layout != m_sourceLayout || serial != m_serial) {
        char changed[512];
        std::snprintf(
            changed, sizeof changed,
            "Audio frame changed from rate:%d ch:%d fmt:%s layout:0x%llx serial:%d to rate:%d ch:%d "
            "fmt:%s layout:0x%llx serial:%d",
            m_sourceRate, m_sourceChannels, SampleFormatName(m_sourceFormat), m_sourceLayout, m_serial,
            frame->sample_rate, frame->ch_layout.nb_channels, SampleFormatName(frame->format), layout,
            serial);
        LogMediaLine(changed);
        m_sourceRate = frame->sample_rate;
        m_sourceChannels = frame->ch_layout.nb_channels;
        m_sourceFormat = frame->format;
        m_sourceLayout = layout;
        m_serial = serial;
        DropStretcher();
        m_failed = frame->sample_rate <= 0 || frame->ch_layout.nb_channels <= 0 || !Build(frame);
    }
    return !m_failed && m_graph.Run(frame, take);
}

}  // namespace ff
