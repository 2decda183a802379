#pragma once

#include "SyncScreenSvr/media/vqBaseMediaRenderFilter.h"

struct SwsContext;
class vqBaseVideoMediaDeviceFrameData;
class vqBaseVideoMediaDeviceParam;

// Shows decoded pictures on the video device when the graph's clock says they are due: each picture is
// converted to the device's pixel format (a change of the picture's size or format rebuilds the
// conversion) and held until a newer one is due; while paused the held one is drawn again.
class vqBaseVideoRenderFilter : public vqBaseMediaRenderFilter {
public:
    vqBaseVideoRenderFilter();
    bool isVideoRenderer() const override { return isConnectedInput(); }

protected:
    // The longest wait for a new picture.
    static constexpr int kNoSampleWaitMs = 10;

    ~vqBaseVideoRenderFilter() override;
    int onStep() override;
    vqBasePin* createInputPin() override;
    int32_t deviceKind() const override;
    virtual void renderFrame(vqBaseVideoMediaDeviceParam* param, AVFrame* frame);
    virtual void presentFrame(vqBaseVideoMediaDeviceParam* param, int64_t pts, const int* strides,
                              uint8_t* const* planes);

private:
    void releaseCurrent();
    void resetConversion();

    vqMediaSample* current_ = nullptr;  // one reference
    AVFrame* converted_ = nullptr;
    const AVFrame* convertedFrame_ = nullptr;  // the frame converted_ holds, with its pts
    int64_t convertedPts_ = 0;
    SwsContext* scaler_ = nullptr;
    int sourceWidth_ = 0;
    int sourceHeight_ = 0;
    int sourceFormat_ = -1;
    bool skipDraw_ = false;
    bool currentDrawn_ = false;                          // current_ went to the device
    vqBaseVideoMediaDeviceFrameData* record_ = nullptr;  // one reference
};
