/*
 * Sets up FFmpeg's networking and one marker packet, told from other packets by its address alone.
 */
#include "os/ffmpeg/InitMediaLibrary.h"

extern "C" {
#include <libavcodec/packet.h>
#include <libavformat/avformat.h>
}

#include <atomic>
#include <mutex>

namespace ff {

namespace {

std::atomic<AVPacket*> g_flushMarker{nullptr};

}  // namespace

void InitMediaLibrary() {
    static std::once_flag once;
    std::call_once(once, [] {
        avformat_network_init();
        g_flushMarker = av_packet_alloc();
    });
}

AVPacket* FlushMarker() {
    return g_flushMarker.load();
}

bool IsFlushMarker(const AVPacket* packet) {
    // Without the first test a null packet would match while the marker is still null.
    return packet && packet == g_flushMarker.load();
}

}  // namespace ff
