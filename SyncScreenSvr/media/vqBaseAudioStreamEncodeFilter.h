#pragma once

#include "SyncScreenSvr/media/vqAudioFraming.h"
#include "SyncScreenSvr/media/vqBaseStreamEncodeFilter.h"

#include <memory>

struct SwrContext;

// AAC through FFmpeg's own encoder at 48 kHz stereo. Every frame is resampled to the encoder's format
// (the resampler follows a change of the source's format) and gathered into frames of the encoder's
// size, stamped in samples.
class vqBaseAudioStreamEncodeFilter : public vqBaseStreamEncodeFilter {
public:
    vqBaseAudioStreamEncodeFilter();

protected:
    ~vqBaseAudioStreamEncodeFilter() override;
    void openEncoder() override;
    vqQueuedInputPin* createInputPin() override;
    vqBaseOutputPin* createOutputPin() override;
    void encodeFrame(AVFrame* frame) override;

private:
    bool fitResampler(const AVFrame* source);
    void encodeVariable(const AVFrame* source, int64_t pts);
    void encodeFixed(const AVFrame* source, int64_t pts);
    AVFrame* newFrame(int samples) const;

    SwrContext* resampler_ = nullptr;
    int resamplerRate_ = 0;
    int resamplerFormat_ = -1;
    int resamplerChannels_ = 0;
    AVFrame* pending_ = nullptr;  // the gathered samples of the fixed-size path
    std::unique_ptr<vqAudioFraming> framing_;
};
