#pragma once

#include "SyncScreenSvr/media/vqSyncMediaData.h"
#include "testing/FfmpegProgram.h"

extern "C" {
#include <libavcodec/packet.h>
#include <libavformat/avformat.h>
}

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace vqtest {

// A screen broadcast as a broadcaster sends it: the format record and the packet records of a 1080p H.264
// and AAC stream made with the ffmpeg program from test sources. Each packet record carries its index in
// `packets` as its byte position, so a receiver can tell which packets reached it.
struct SyncMediaRecording {
    struct Packet {
        std::vector<uint8_t> record;
        int32_t stream = 0;
        bool key = false;
    };
    std::vector<uint8_t> format;
    int32_t videoStream = -1;
    std::vector<Packet> packets;

    bool isVideoKey(size_t index) const { return packets[index].stream == videoStream && packets[index].key; }

    // Made once per process (about a second of ffmpeg's work); empty when ffmpeg failed.
    static const SyncMediaRecording& shared() {
        static const SyncMediaRecording recording = make(1.0);
        return recording;
    }

    static SyncMediaRecording make(double seconds) {
        SyncMediaRecording made;
        std::filesystem::path file =
            std::filesystem::temp_directory_path() / ("vq-sync-media-" + std::to_string(::getpid()) + ".ts");
        bool encoded = RunFfmpeg({"-f", "lavfi", "-i", "testsrc2=size=1920x1080:rate=20", "-f", "lavfi", "-i",
                                  "sine=frequency=440:sample_rate=44100", "-t", std::to_string(seconds), "-c:v",
                                  "libx264", "-preset", "ultrafast", "-threads", "2", "-g", "10", "-pix_fmt", "yuv420p", "-c:a", "aac",
                                  "-f", "mpegts", file.string()});
        if (encoded) {
            made.readFrom(file.string());
        }
        std::filesystem::remove(file);
        return made;
    }

private:
    void readFrom(const std::string& path) {
        AVFormatContext* input = nullptr;
        if (avformat_open_input(&input, path.c_str(), nullptr, nullptr) != 0) {
            return;
        }
        if (avformat_find_stream_info(input, nullptr) >= 0) {
            vqRef<vqSyncMediaFormatData> record(new vqSyncMediaFormatData);
            if (record->fillFromStreams(input)) {
                format.assign(record->getData(), record->getData() + record->getSize());
                videoStream = record->firstVideoStream();
            }
            AVPacket* packet = av_packet_alloc();
            while (av_read_frame(input, packet) >= 0) {
                packet->pos = static_cast<int64_t>(packets.size());
                vqRef<vqSyncMediaPacketData> one(new vqSyncMediaPacketData);
                one->fillFromPacket(packet);
                packets.push_back({std::vector<uint8_t>(one->getData(), one->getData() + one->getSize()),
                                   packet->stream_index, (packet->flags & AV_PKT_FLAG_KEY) != 0});
                av_packet_unref(packet);
            }
            av_packet_free(&packet);
        }
        avformat_close_input(&input);
    }
};

}  // namespace vqtest
