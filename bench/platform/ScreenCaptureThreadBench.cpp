// The platform's screen capture for screen sharing: StartScreenCapture(100) on a 1920 x 1080 Xvfb screen
// that changes every frame, for 10 s (10 pictures a second, each handed to the application as it would
// copy it), against `ffmpeg -f x11grab` at the same size and rate in the same run. Reports pictures a
// second and CPU time a picture of each and their ratio (ours over ffmpeg's). Our CPU is the process's
// less the painting thread's, so it holds the capture thread and the UI thread that hands pictures on.
#include "platform/win/CPlatformInterfaceWin.h"
#include "testing/EngineHarness.h"
#include "testing/ScopedAppServices.h"
#include "testing/ScopedService.h"
#include "testing/VirtualDisplay.h"
#include "testing/X11TestScreen.h"
#include "ui/drawing/vqReturnBufServices.h"

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

constexpr int kSeconds = 10;
constexpr int kRate = 10;

double cpuSeconds(int who) {
    rusage usage{};
    getrusage(who, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Takes each picture as the application does: one copy.
class PictureSink : public vqReturnBufServices {
public:
    void PostReturnBuf(int type, int, int, int, int length, const void* data) override {
        if (type != 11000 || !data)
            return;
        copy.resize(static_cast<size_t>(length));
        std::memcpy(copy.data(), data, copy.size());
        ++pictures;
    }
    std::vector<uint8_t> copy;
    int pictures = 0;
};

double ffmpegCpu() {
    std::string display = std::getenv("DISPLAY");
    std::vector<std::string> args = {
        "ffmpeg",  "-nostdin",   "-hide_banner",           "-loglevel",   "error",     "-f",
        "x11grab", "-framerate", std::to_string(kRate),    "-video_size", "1920x1080", "-i",
        display,   "-t",         std::to_string(kSeconds), "-f",          "null",      "-"};
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, "ffmpeg", nullptr, nullptr, argv.data(), environ) != 0)
        return 0;
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

}  // namespace

int main() {
    std::string why;
    if (!vqtest::VirtualDisplay::ensure(&why, "1920x1080x24")) {
        std::printf("skipped: %s\n", why.c_str());
        return 0;
    }
    std::atomic<bool> painting{true};
    std::atomic<double> painterCpu{0};
    std::thread painter([&] {
        vqtest::X11TestScreen own;
        for (int shift = 0; painting; ++shift) {
            own.paintPattern(shift);
            painterCpu = cpuSeconds(RUSAGE_THREAD);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });

    PictureSink sink;
    double ours = 0;
    {
        vqtest::ScopedAppServices registration(&sink);
        vqtest::EngineHarness engine(cocos2d::CCSize(640, 480));
        CPlatformInterfaceWin platform;
        const double before = cpuSeconds(RUSAGE_SELF);
        const double painterBefore = painterCpu;
        platform.StartScreenCapture(1000 / kRate);
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(kSeconds);
        while (std::chrono::steady_clock::now() < end) {
            engine.step();
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
        }
        platform.StopScreenCapture();
        engine.stepUntil([] { return true; });
        ours = cpuSeconds(RUSAGE_SELF) - before - (painterCpu - painterBefore);
    }
    const double theirs = ffmpegCpu();
    painting = false;
    painter.join();
    const double oursPerPicture = sink.pictures ? ours / sink.pictures * 1000 : 0;
    const double theirsPerPicture = theirs / (kSeconds * kRate) * 1000;
    std::printf("screen capture at %d/s for %d s: %.1f pictures/s, CPU %.2f ms/picture | ffmpeg x11grab: CPU %.2f "
                "ms/picture | ratio %.2f\n",
                kRate, kSeconds, sink.pictures / static_cast<double>(kSeconds), oursPerPicture, theirsPerPicture,
                theirsPerPicture > 0 ? oursPerPicture / theirsPerPicture : 0.0);
    return 0;
}
