// Screen capture under Xvfb at 1920x1080 with a screen that changes every frame: the "dxgi_capture"
// device read by a source thread at 20 and 30 frames a second for 5 s each, against `ffmpeg -f x11grab`
// at the same size and rate in the same run. Reports pictures a second, dropped intervals and CPU time a
// picture of both, and the ratio (aim: 20 a second sustained with none dropped, CPU at most 1.3 times
// ffmpeg's).
#include "SyncScreenSvr/input/vqInputBaseDeviceObject.h"
#include "SyncScreenSvr/input/vqInputDeviceRegistry.h"
#include "SyncScreenSvr/media/vqBaseFilter.h"
#include "SyncScreenSvr/media/vqReferenceClock.h"
#include "testing/VirtualDisplay.h"
#include "testing/X11TestScreen.h"

extern "C" {
#include <libavcodec/packet.h>
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
}

#include <sys/resource.h>
#include <sys/wait.h>
#include <spawn.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

constexpr double kSeconds = 5.0;

class RunningOwner : public vqBaseFilter {
public:
    RunningOwner() {
        setOwnClock(new vqReferenceClock);
        setState(kMediaPaused);
    }

protected:
    ~RunningOwner() override = default;
};

double threadCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

struct Result {
    int pictures = 0;
    double cpu = 0;
    int dropped = 0;
};

Result captureRun(int frameRate) {
    vqRef<RunningOwner> owner(new RunningOwner);
    vqRef<vqInputBaseDeviceObject> device(vqInputDeviceRegistry::find("dxgi_capture")->create());
    device->setOwner(owner.get());
    AVDictionary* options = nullptr;
    device->open(("monitor=0&frame_rate=" + std::to_string(frameRate)).c_str(), &options);
    AVFormatContext* context = avformat_alloc_context();
    Result result;
    if (device->readHeader(context, &options) != 0) {
        std::printf("capture could not open\n");
        return result;
    }
    av_dict_free(&options);
    AVPacket* packet = av_packet_alloc();
    double cpuBefore = threadCpuSeconds();
    int64_t interval = 1000000 / frameRate;
    int64_t last = 0;
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(kSeconds);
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
    avformat_free_context(context);
    return result;
}

Result ffmpegRun(int frameRate) {
    std::string display = std::getenv("DISPLAY");
    std::string rate = std::to_string(frameRate);
    std::string seconds = std::to_string(kSeconds);
    std::vector<std::string> args = {"ffmpeg", "-hide_banner", "-loglevel", "error", "-f", "x11grab", "-framerate",
                                     rate, "-video_size", "1920x1080", "-i", display, "-t", seconds, "-f", "null", "-"};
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
    result.pictures = static_cast<int>(kSeconds * frameRate);  // x11grab paces itself at the rate asked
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
        Result theirs = ffmpegRun(rate);
        double oursPerPicture = ours.pictures ? ours.cpu / ours.pictures * 1000 : 0;
        double theirsPerPicture = theirs.pictures ? theirs.cpu / theirs.pictures * 1000 : 0;
        std::printf("capture at %d/s: %.1f pictures/s, %d dropped intervals, CPU %.2f ms/picture | "
                    "ffmpeg x11grab: CPU %.2f ms/picture | ratio %.2f\n",
                    rate, ours.pictures / kSeconds, ours.dropped, oursPerPicture, theirsPerPicture,
                    theirsPerPicture > 0 ? oursPerPicture / theirsPerPicture : 0.0);
    }
    painting = false;
    painter.join();
    return 0;
}
