// Screen capture under Xvfb at 1920x1080 with a screen that changes every frame: (1) the "dxgi_capture"
// device read at 20 and 30 frames a second for 5 s each, against `ffmpeg -f x11grab` at the same size
// and rate; (2) capture, BMP decode and the library's H.264 encode filter at 20 a second for 20 s, against
// `ffmpeg -f x11grab ... -pix_fmt yuv420p -c:v libx264 -profile:v main -preset ultrafast -tune zerolatency
// -crf 20 -f null -` (our encoder's settings), in the same run. Reports pictures a second, dropped
// intervals, CPU time a picture and the ratios, and for (2) the delay from a picture's capture to its
// encoded packet (aims: 20 a second with none dropped, CPU at most 1.3 times ffmpeg's, capture-to-packet
// 99th percentile under 60 ms). The delays are given for the whole run (with the slowest) and for the
// sustained part after its first second.
#include "SyncScreenSvr/input/vqInputBaseDeviceObject.h"
#include "SyncScreenSvr/input/vqInputDeviceRegistry.h"
#include "SyncScreenSvr/media/vqBaseFilter.h"
#include "SyncScreenSvr/media/vqBaseVideoStreamEncodeFilter.h"
#include "SyncScreenSvr/media/vqReferenceClock.h"
#include "testing/SyncMediaTestFilters.h"
#include "testing/VirtualDisplay.h"
#include "testing/X11TestScreen.h"

extern "C" {
#include <libavcodec/packet.h>
#include <libavformat/avformat.h>
#include <libavcodec/avcodec.h>
#include <libavutil/dict.h>
#include <libavutil/time.h>
}

#include <sys/resource.h>
#include <sys/wait.h>
#include <spawn.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

constexpr double kCaptureSeconds = 5.0;
// Long enough that a 99th percentile is not just the slowest of the first pictures.
constexpr double kPipelineSeconds = 20.0;

class RunningOwner : public vqBaseFilter {
public:
    RunningOwner() {
        setOwnClock(new vqReferenceClock);
        setState(kMediaPaused);
    }

protected:
    ~RunningOwner() override = default;
};

double cpuSeconds(int who) {
    rusage usage{};
    getrusage(who, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double threadCpuSeconds() { return cpuSeconds(RUSAGE_THREAD); }
double processCpuSeconds() { return cpuSeconds(RUSAGE_SELF); }

// The monitor device opened as its source filter opens it, paced by a running owner.
struct CaptureSource {
    vqRef<RunningOwner> owner{new RunningOwner};
    vqRef<vqInputBaseDeviceObject> device{vqInputDeviceRegistry::find("dxgi_capture")->create()};
    AVFormatContext* context = avformat_alloc_context();
    bool opened = false;

    explicit CaptureSource(int frameRate) {
        device->setOwner(owner.get());
        AVDictionary* options = nullptr;
        device->open(("monitor=0&frame_rate=" + std::to_string(frameRate)).c_str(), &options);
        opened = device->readHeader(context, &options) == 0;
        av_dict_free(&options);
        if (!opened) {
            std::printf("capture could not open\n");
        }
    }
    ~CaptureSource() { avformat_free_context(context); }
};

struct Result {
    int pictures = 0;
    double cpu = 0;
    int dropped = 0;
};

Result captureRun(int frameRate) {
    CaptureSource source(frameRate);
    vqInputBaseDeviceObject* device = source.device.get();
    Result result;
    if (!source.opened) {
        return result;
    }
    AVPacket* packet = av_packet_alloc();
    double cpuBefore = threadCpuSeconds();
    int64_t interval = 1000000 / frameRate;
    int64_t last = 0;
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(kCaptureSeconds);
    while (std::chrono::steady_clock::now() < end) {
        device->readPacket(packet);
        if (packet->size > 0) {
            if (last != 0 && packet->pts - last >= 2 * interval) {
                ++result.dropped;
            }
            last = packet->pts;
            ++result.pictures;
        }
        av_packet_unref(packet);
    }
    result.cpu = threadCpuSeconds() - cpuBefore;
    av_packet_free(&packet);
    return result;
}

struct Percentiles {
    double p50 = 0;
    double p99 = 0;
    double slowest = 0;

    explicit Percentiles(std::vector<double> delays = {}) {
        std::sort(delays.begin(), delays.end());
        if (!delays.empty()) {
            p50 = delays[delays.size() / 2];
            p99 = delays[std::min(delays.size() - 1, delays.size() * 99 / 100)];
            slowest = delays.back();
        }
    }
};

struct PipelineResult {
    int packets = 0;
    double cpu = 0;
    Percentiles whole;
    Percentiles sustained;  // after the first second
};

// Capture -> BMP decode -> encode filter -> recorder; the delay runs from the read that made a picture
// to the arrival of the packet encoded from it.
PipelineResult pipelineRun(int frameRate) {
    PipelineResult result;
    // The encoder runs at the library's frame rate setting, which must agree with the capture's.
    std::string settings = "/tmp/vq-capture-bench-" + std::to_string(::getpid()) + ".json";
    if (FILE* file = std::fopen(settings.c_str(), "w")) {
        std::fprintf(file, "{\"frame_rate\": %d}", frameRate);
        std::fclose(file);
    }
    setenv("VQSYNC_CONFIG", settings.c_str(), 1);
    CaptureSource source(frameRate);
    vqInputBaseDeviceObject* device = source.device.get();
    if (!source.opened) {
        return result;
    }
    const AVCodec* bmp = avcodec_find_decoder(AV_CODEC_ID_BMP);
    AVCodecContext* decoder = avcodec_alloc_context3(bmp);
    avcodec_open2(decoder, bmp, nullptr);

    vqRef<vqtest::FrameFeeder> feeder(new vqtest::FrameFeeder(vqBasePin::kVideoFrames, AV_PIX_FMT_BGRA));
    auto* encoder = new vqBaseVideoStreamEncodeFilter;
    auto* sink = new vqtest::PacketRecorder(true);
    encoder->setShowManager(nullptr);
    feeder->pin()->connect(encoder->getInputPin(0));
    encoder->getOutputPin(0)->connect(sink->input());
    sink->setState(kMediaPaused);
    encoder->setState(kMediaPaused);
    sink->startThread();
    encoder->startThread();

    std::map<int64_t, int64_t> readAt;  // encoder stamp (frame intervals) -> wall time of the read, us
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    double cpuBefore = processCpuSeconds();
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(kPipelineSeconds);
    while (std::chrono::steady_clock::now() < end) {
        device->readPacket(packet);
        if (packet->size > 0) {
            int64_t now = av_gettime_relative();
            if (avcodec_send_packet(decoder, packet) == 0 && avcodec_receive_frame(decoder, frame) == 0) {
                frame->pts = packet->pts;
                readAt[av_rescale(packet->pts, frameRate, 1000000)] = now;
                feeder->send(frame);
                av_frame_unref(frame);
            }
        }
        av_packet_unref(packet);
    }
    // Let the last pictures through, then count.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    result.cpu = processCpuSeconds() - cpuBefore;
    std::vector<double> delays;
    std::vector<double> sustained;
    for (const auto& got : sink->got()) {
        auto found = readAt.find(got.pts);
        if (!got.flush && found != readAt.end()) {
            delays.push_back((got.arrivedUs - found->second) / 1000.0);
            if (got.pts >= readAt.begin()->first + frameRate) {
                sustained.push_back(delays.back());
            }
        }
    }
    result.packets = static_cast<int>(sink->got().size());
    result.whole = Percentiles(delays);
    result.sustained = Percentiles(sustained);
    encoder->abortInputAllocators();
    sink->abortInputAllocators();
    encoder->stop();
    sink->stop();
    vqBaseThread::joinWorkers(5000);
    std::remove(settings.c_str());
    unsetenv("VQSYNC_CONFIG");
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&decoder);
    return result;
}

Result ffmpegRun(int frameRate, double runSeconds, bool encode = false) {
    std::string display = std::getenv("DISPLAY");
    std::string rate = std::to_string(frameRate);
    std::string seconds = std::to_string(runSeconds);
    std::vector<std::string> args = {"ffmpeg",    "-nostdin", "-hide_banner", "-loglevel", "error",
                                     "-f",        "x11grab",  "-framerate",   rate,        "-video_size",
                                     "1920x1080", "-i",       display,        "-t",        seconds};
    if (encode) {
        for (const char* arg : {"-pix_fmt", "yuv420p", "-c:v", "libx264", "-profile:v", "main", "-preset", "ultrafast",
                                "-tune", "zerolatency", "-crf", "20"}) {
            args.push_back(arg);
        }
    }
    args.insert(args.end(), {"-f", "null", "-"});
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    Result result;
    if (posix_spawnp(&pid, "ffmpeg", nullptr, nullptr, argv.data(), environ) != 0) {
        return result;
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    result.cpu = usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    result.pictures = static_cast<int>(runSeconds * frameRate);  // x11grab paces itself at the rate asked
    return result;
}

}  // namespace

int main() {
    std::string why;
    if (!vqtest::VirtualDisplay::ensure(&why, "1920x1080x24")) {
        std::printf("skipped: %s\n", why.c_str());
        return 0;
    }
    vqtest::X11TestScreen screen;
    std::atomic<bool> painting{true};
    // A screen that changes every frame (about 50 times a second).
    std::thread painter([&] {
        vqtest::X11TestScreen own;
        for (int shift = 0; painting; ++shift) {
            own.paintPattern(shift);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
    for (int rate : {20, 30}) {
        Result ours = captureRun(rate);
        Result theirs = ffmpegRun(rate, kCaptureSeconds);
        double oursPerPicture = ours.pictures ? ours.cpu / ours.pictures * 1000 : 0;
        double theirsPerPicture = theirs.pictures ? theirs.cpu / theirs.pictures * 1000 : 0;
        std::printf(
            "capture at %d/s: %.1f pictures/s, %d dropped intervals, CPU %.2f ms/picture | "
            "ffmpeg x11grab: CPU %.2f ms/picture | ratio %.2f\n",
            rate, ours.pictures / kCaptureSeconds, ours.dropped, oursPerPicture, theirsPerPicture,
            theirsPerPicture > 0 ? oursPerPicture / theirsPerPicture : 0.0);
    }
    PipelineResult pipeline = pipelineRun(20);
    Result theirs = ffmpegRun(20, kPipelineSeconds, true);
    double oursPerPicture = pipeline.packets ? pipeline.cpu / pipeline.packets * 1000 : 0;
    double theirsPerPicture = theirs.pictures ? theirs.cpu / theirs.pictures * 1000 : 0;
    std::printf(
        "capture+decode+encode at 20/s: %.1f packets/s, CPU %.2f ms/picture, capture-to-packet p50 %.1f ms "
        "p99 %.1f ms, slowest %.1f ms (after the first second: p50 %.1f ms p99 %.1f ms) | ffmpeg "
        "x11grab+libx264: CPU %.2f "
        "ms/picture | ratio %.2f\n",
        pipeline.packets / kPipelineSeconds, oursPerPicture, pipeline.whole.p50, pipeline.whole.p99,
        pipeline.whole.slowest, pipeline.sustained.p50, pipeline.sustained.p99, theirsPerPicture,
        theirsPerPicture > 0 ? oursPerPicture / theirsPerPicture : 0.0);
    painting = false;
    painter.join();
    return 0;
}
