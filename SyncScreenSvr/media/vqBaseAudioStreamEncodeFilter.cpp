#include "SyncScreenSvr/media/vqBaseAudioStreamEncodeFilter.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/channel_layout.h>
#include <libavutil/frame.h>
#include <libavutil/mathematics.h>
#include <libavutil/samplefmt.h>
#include <libswresample/swresample.h>
}

namespace {

constexpr int kSampleRate = 48000;
constexpr int kBitRate = 204800;
// The gathering buffer holds this many encoder frames.
constexpr int kPendingFrames = 10;

}  // namespace

vqBaseAudioStreamEncodeFilter::vqBaseAudioStreamEncodeFilter() { setName("vqBaseAudioStreamEncodeFilter"); }

vqBaseAudioStreamEncodeFilter::~vqBaseAudioStreamEncodeFilter() {
    swr_free(&resampler_);
    av_frame_free(&pending_);
}

vqQueuedInputPin* vqBaseAudioStreamEncodeFilter::createInputPin() {
    return new vqBaseStreamEncodeInputPin(vqBasePin::kAudioFrames, "vqBaseAudioStreamEncodeInputPin");
}

vqBaseOutputPin* vqBaseAudioStreamEncodeFilter::createOutputPin() {
    return new vqBaseStreamEncodeOutputPin(vqBasePin::kAudio, "vqBaseAudioStreamEncodeOutputPin");
}

void vqBaseAudioStreamEncodeFilter::openEncoder() {
    if (!inputPin() || !outputPin()) {
        return;
    }
    const AVCodec* codec = avcodec_find_encoder_by_name("aac");
    AVCodecContext* context = codec ? avcodec_alloc_context3(codec) : nullptr;
    if (!context) {
        return;
    }
    context->bit_rate = kBitRate;
    context->sample_rate = kSampleRate;
    av_channel_layout_default(&context->ch_layout, 2);
    context->sample_fmt = codec->sample_fmts ? codec->sample_fmts[0] : AV_SAMPLE_FMT_FLTP;
    context->time_base = {1, kSampleRate};
    openCodec(context, codec, nullptr);
}

AVFrame* vqBaseAudioStreamEncodeFilter::newFrame(int samples) const {
    const AVCodecContext* context = this->context();
    AVFrame* frame = av_frame_alloc();
    if (!frame) {
        return nullptr;
    }
    frame->format = context->sample_fmt;
    frame->sample_rate = context->sample_rate;
    av_channel_layout_copy(&frame->ch_layout, &context->ch_layout);
    frame->nb_samples = samples;
    if (av_frame_get_buffer(frame, 0) < 0) {
        av_frame_free(&frame);
    }
    return frame;
}

bool vqBaseAudioStreamEncodeFilter::fitResampler(const AVFrame* source) {
    int channels = source->ch_layout.nb_channels;
    if (resampler_ && resamplerRate_ == source->sample_rate && resamplerFormat_ == source->format &&
        resamplerChannels_ == channels) {
        return true;
    }
    swr_free(&resampler_);
    AVChannelLayout input{};
    if (av_channel_layout_check(&source->ch_layout) && source->ch_layout.order != AV_CHANNEL_ORDER_UNSPEC) {
        av_channel_layout_copy(&input, &source->ch_layout);
    } else {
        av_channel_layout_default(&input, channels);
    }
    AVCodecContext* context = this->context();
    swr_alloc_set_opts2(&resampler_, &context->ch_layout, context->sample_fmt, context->sample_rate, &input,
                        static_cast<AVSampleFormat>(source->format), source->sample_rate, 0, nullptr);
    av_channel_layout_uninit(&input);
    if (resampler_ && swr_init(resampler_) < 0) {
        swr_free(&resampler_);
    }
    resamplerRate_ = source->sample_rate;
    resamplerFormat_ = source->format;
    resamplerChannels_ = channels;
    return resampler_ != nullptr;
}

void vqBaseAudioStreamEncodeFilter::encodeFrame(AVFrame* source) {
    if (source->ch_layout.nb_channels <= 0 || !fitResampler(source)) {
        return;
    }
    // Stamps count samples of the encoder's rate, whatever the time base of the stream they came from.
    int64_t pts = av_rescale(inputPin()->framePtsToUs(source), context()->sample_rate, 1000000);
    if (context()->codec->capabilities & AV_CODEC_CAP_VARIABLE_FRAME_SIZE) {
        encodeVariable(source, pts);
    } else {
        encodeFixed(source, pts);
    }
}

void vqBaseAudioStreamEncodeFilter::encodeVariable(const AVFrame* source, int64_t pts) {
    AVFrame* frame = newFrame(source->nb_samples + 1024);
    if (!frame) {
        return;
    }
    int converted = swr_convert(resampler_, frame->data, frame->nb_samples,
                                const_cast<const uint8_t**>(source->extended_data), source->nb_samples);
    if (converted > 0) {
        frame->nb_samples = converted;
        frame->pts = pts;
        avcodec_send_frame(context(), frame);
    }
    av_frame_free(&frame);
}

void vqBaseAudioStreamEncodeFilter::encodeFixed(const AVFrame* source, int64_t pts) {
    AVCodecContext* context = this->context();
    int frameSize = context->frame_size;
    int capacity = kPendingFrames * frameSize;
    if (!pending_) {
        pending_ = newFrame(capacity);
        framing_ = std::make_unique<vqAudioFraming>(frameSize);
        if (!pending_) {
            return;
        }
    }
    int offset = framing_->join(pts);
    int channels = context->ch_layout.nb_channels;
    uint8_t* at[AV_NUM_DATA_POINTERS] = {};
    int planes = av_sample_fmt_is_planar(context->sample_fmt) ? channels : 1;
    int bytesPerSample = av_get_bytes_per_sample(context->sample_fmt) * (planes == 1 ? channels : 1);
    for (int p = 0; p < planes && p < AV_NUM_DATA_POINTERS; ++p) {
        at[p] = pending_->extended_data[p] + static_cast<size_t>(offset) * static_cast<size_t>(bytesPerSample);
    }
    int converted = swr_convert(resampler_, at, capacity - offset, const_cast<const uint8_t**>(source->extended_data),
                                source->nb_samples);
    if (converted <= 0) {
        return;
    }
    framing_->added(converted);
    int64_t framePts = 0;
    while (framing_->takeFrame(&framePts)) {
        AVFrame* frame = newFrame(frameSize);
        if (!frame) {
            return;
        }
        frame->pts = framePts;
        av_samples_copy(frame->extended_data, pending_->extended_data, 0, 0, frameSize, channels, context->sample_fmt);
        av_samples_copy(pending_->extended_data, pending_->extended_data, 0, frameSize, framing_->filled(), channels,
                        context->sample_fmt);
        avcodec_send_frame(context, frame);
        av_frame_free(&frame);
    }
}
