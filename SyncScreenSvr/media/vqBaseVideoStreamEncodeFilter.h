#pragma once

#include "SyncScreenSvr/media/vqBaseStreamEncodeFilter.h"

#include <atomic>

struct SwsContext;

// H.264 through libx264 at 1920 x 1080, tuned for latency. Every frame is scaled to that size and the
// encoder's format (the scaler follows a change of the source's size or format). A key frame comes at
// least every keyframe_seconds, and the rate cap keeps packets well under the relay's message limit; a
// packet that is still too large is dropped and the next frame is made a key frame.
class vqBaseVideoStreamEncodeFilter : public vqBaseStreamEncodeFilter {
public:
    static constexpr int kWidth = 1920;
    static constexpr int kHeight = 1080;
    static constexpr int kThreads = 4;

    vqBaseVideoStreamEncodeFilter();
    // The largest packet a receiver of the relay takes.
    static int maxPacketBytes();
    // The next frame becomes a key frame (from any thread).
    void requestKeyFrame() { keyFrameWanted_ = true; }

protected:
    ~vqBaseVideoStreamEncodeFilter() override;
    void openEncoder() override;
    void onCodecOpened(AVCodecContext* context) override;
    vqQueuedInputPin* createInputPin() override;
    vqBaseOutputPin* createOutputPin() override;
    void encodeFrame(AVFrame* frame) override;
    int sendPacket(AVPacket* packet) override;

private:
    SwsContext* scaler_ = nullptr;
    int scalerWidth_ = 0;
    int scalerHeight_ = 0;
    int scalerFormat_ = -1;
    std::atomic<bool> keyFrameWanted_{false};
};
