#include "SyncScreenSvr/media/vqFrameScaler.h"

extern "C" {
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

SwsContext* vqFrameScaler::make(int sourceWidth, int sourceHeight, int sourceFormat, int targetWidth, int targetHeight,
                                int targetFormat) {
    constexpr int kThreads = 4;
    SwsContext* scaler = sws_alloc_context();
    if (!scaler) {
        return nullptr;
    }
    av_opt_set_int(scaler, "srcw", sourceWidth, 0);
    av_opt_set_int(scaler, "srch", sourceHeight, 0);
    av_opt_set_pixel_fmt(scaler, "src_format", static_cast<AVPixelFormat>(sourceFormat), 0);
    av_opt_set_int(scaler, "dstw", targetWidth, 0);
    av_opt_set_int(scaler, "dsth", targetHeight, 0);
    av_opt_set_pixel_fmt(scaler, "dst_format", static_cast<AVPixelFormat>(targetFormat), 0);
    av_opt_set_int(scaler, "sws_flags", SWS_FAST_BILINEAR, 0);
    av_opt_set_int(scaler, "threads", kThreads, 0);
    if (sws_init_context(scaler, nullptr, nullptr) < 0) {
        sws_freeContext(scaler);
        return nullptr;
    }
    return scaler;
}
