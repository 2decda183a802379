#include "SyncScreenSvr/media/vqBaseMediaDeviceParam.h"

extern "C" {
#include <libavutil/samplefmt.h>
}

int vqBaseAudioMediaDeviceParam::sampleFormatForBits(int bits) const {
    switch (bits) {
        case 8:
            return AV_SAMPLE_FMT_U8;
        case 16:
            return AV_SAMPLE_FMT_S16;
        case 32:
            return AV_SAMPLE_FMT_S32;
        default:
            return -1;
    }
}
