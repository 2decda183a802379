#include "SyncScreenSvr/media/vqBaseAudioRenderFilter.h"

#include "SyncScreenSvr/media/vqBaseMediaDevice.h"
#include "SyncScreenSvr/media/vqBaseMediaDeviceParam.h"
#include "SyncScreenSvr/media/vqMediaSample.h"
#include "SyncScreenSvr/media/vqReferenceClock.h"

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/frame.h>
#include <libavutil/mem.h>
#include <libavutil/samplefmt.h>
#include <libswresample/swresample.h>
}

vqBaseAudioRenderFilter::vqBaseAudioRenderFilter() {
    setName("vqBaseAudioRenderFilter");
}

vqBaseAudioRenderFilter::~vqBaseAudioRenderFilter() {
    releaseCurrent();
    resetConverter();
}

vqBasePin* vqBaseAudioRenderFilter::createInputPin() {
    return new vqBaseMediaInputPin(vqBasePin::kAudioFrames);
}

int32_t vqBaseAudioRenderFilter::deviceKind() const {
    return vqBaseMediaDevice::kAudio;
}

vqReferenceClock* vqBaseAudioRenderFilter::createClock() {
    // Without a speaker that plays, nothing would set the time and the pictures would wait on a clock
    // that stands still: the graph's own clock runs instead.
    vqBaseMediaDevice* speaker = retainedGraphDevice(deviceKind());
    bool plays = speaker && speaker->getDeviceParam();
    if (speaker) {
        speaker->release();
    }
    if (!plays) {
        return nullptr;
    }
    auto* clock = new vqReferenceClock(vqReferenceClock::Mode::SetByOwner);
    setOwnClock(clock);
    return clock;
}

void vqBaseAudioRenderFilter::releaseCurrent() {
    if (current_) {
        current_->release();
        current_ = nullptr;
    }
}

void vqBaseAudioRenderFilter::resetConverter() {
    swr_free(&resampler_);
    av_freep(&buffer_);
    capacity_ = 0;
    if (record_) {
        record_->release();
        record_ = nullptr;
    }
}

int vqBaseAudioRenderFilter::onStep() {
    vqBaseMediaDeviceParam* base = nullptr;
    int wait = 10;
    if (!beginStep(&base, &wait)) {
        return wait;
    }
    auto* param = static_cast<vqBaseAudioMediaDeviceParam*>(base);
    if (current_ && !isCurrent(current_)) {
        releaseCurrent();
    }
    bool paused = getState() == kMediaPaused;
    if (paused && current_) {
        return 50;
    }
    vqMediaSample* sample = current_;
    current_ = nullptr;
    if (!sample) {
        sample = input()->takeSample();
        if (!sample) {
            return 10;
        }
        if (!isCurrent(sample)) {
            sample->release();
            return 10;
        }
    }
    AVFrame* frame = frameOf(sample);
    if (hasOwnClock()) {
        getClock()->setValue(input()->framePtsToUs(frame) + input()->frameDurationToUs(frame));
    }
    if (paused) {
        current_ = sample;
        return 10;
    }
    renderFrame(param, frame);
    sample->release();
    return 10;
}

bool vqBaseAudioRenderFilter::ensureConverter(vqBaseAudioMediaDeviceParam* param, const AVFrame* frame,
                                              int need) {
    bool deviceChanged = param->channels != channels_ || param->sampleRate != sampleRate_ ||
                         param->bitsPerSample != bitsPerSample_;
    bool inputChanged = frame->format != inputFormat_ || frame->sample_rate != inputRate_ ||
                        frame->ch_layout.nb_channels != inputChannels_;
    if (deviceChanged) {
        channels_ = param->channels;
        sampleRate_ = param->sampleRate;
        bitsPerSample_ = param->bitsPerSample;
    }
    if (deviceChanged || inputChanged || capacity_ < need) {
        resetConverter();
    }
    if (resampler_) {
        return true;
    }
    AVChannelLayout output{};
    av_channel_layout_default(&output, channels_);
    AVChannelLayout input{};
    if (av_channel_layout_check(&frame->ch_layout) && frame->ch_layout.nb_channels > 0) {
        av_channel_layout_copy(&input, &frame->ch_layout);
    } else {
        av_channel_layout_default(&input,
                                  frame->ch_layout.nb_channels > 0 ? frame->ch_layout.nb_channels : 1);
    }
    bool ok = swr_alloc_set_opts2(&resampler_, &output, static_cast<AVSampleFormat>(param->sampleFormat),
                                  sampleRate_, &input, static_cast<AVSampleFormat>(frame->format),
                                  frame->sample_rate, 0, nullptr) == 0 &&
              swr_init(resampler_) == 0;
    av_channel_layout_uninit(&input);
    av_channel_layout_uninit(&output);
    buffer_ =
        ok ? static_cast<uint8_t*>(av_malloc(static_cast<size_t>(bitsPerSample_ / 8) * need * channels_))
           : nullptr;
    if (!buffer_) {
        resetConverter();
        return false;
    }
    capacity_ = need;
    inputFormat_ = frame->format;
    inputRate_ = frame->sample_rate;
    inputChannels_ = frame->ch_layout.nb_channels;
    return true;
}

void vqBaseAudioRenderFilter::renderFrame(vqBaseAudioMediaDeviceParam* param, AVFrame* frame) {
    if (!frame || frame->sample_rate <= 0 || param->channels <= 0 || param->sampleRate <= 0 ||
        param->bitsPerSample < 8) {
        return;
    }
    int need =
        static_cast<int>(frame->nb_samples * static_cast<double>(param->sampleRate) / frame->sample_rate) +
        1024;
    if (!ensureConverter(param, frame, need)) {
        return;
    }
    uint8_t* out[1] = {buffer_};
    int count = swr_convert(resampler_, out, capacity_, const_cast<const uint8_t**>(frame->extended_data),
                            frame->nb_samples);
    if (count > 0) {
        presentFrame(
            param, buffer_,
            av_get_bytes_per_sample(static_cast<AVSampleFormat>(param->sampleFormat)) * channels_ * count);
    }
}

void vqBaseAudioRenderFilter::presentFrame(vqBaseAudioMediaDeviceParam* param, const uint8_t* data,
                                           int size) {
    if (!record_) {
        record_ = new vqBaseAudioMediaDeviceFrameData;
    }
    record_->data = data;
    record_->size = size;
    device()->writeFrame(param, record_);
}
