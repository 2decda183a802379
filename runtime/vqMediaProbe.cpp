#include "runtime/vqMediaProbe.h"

extern "C" {
#include <libavformat/avformat.h>
}

bool vqProbeMedia(const std::string& path, vqMediaFacts* facts) {
    AVFormatContext* context = nullptr;
    if (avformat_open_input(&context, path.c_str(), nullptr, nullptr) != 0)
        return false;
    bool read = avformat_find_stream_info(context, nullptr) >= 0;
    if (read) {
        *facts = vqMediaFacts();
        if (context->duration != AV_NOPTS_VALUE && context->duration > 0)
            facts->durationSeconds = static_cast<double>(context->duration) / AV_TIME_BASE;
        int video = av_find_best_stream(context, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
        if (video >= 0) {
            facts->width = context->streams[video]->codecpar->width;
            facts->height = context->streams[video]->codecpar->height;
        }
    }
    avformat_close_input(&context);
    return read;
}
