// Time from starting the client process to its first screen: headless to its launch scene, and in a
// window on a virtual X server (software GL) to the first frame it presents.
#include "bench/app/ClientProcess.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

// The director logs the screen it switches to; the launch scene of a client signed out is the login screen.
constexpr const char* kLaunchScene = "screen: CNewLoginScene";
constexpr const char* kFirstFramePresented = "first frame presented";

void startRounds(benchmark::State& state, const std::vector<std::string>& environment, const char* marker) {
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        bench::ClientProcess client(VQ_STUDENT_SHELL, environment);
        if (!client.waitForLog(marker, std::chrono::seconds(20))) {
            state.SkipWithError("the client did not get there");
            break;
        }
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}

void BM_StartToLaunchSceneHeadless(benchmark::State& state) {
    bench::PrivateHome home;
    std::vector<std::string> environment = home.environment();
    environment.push_back("SDL_VIDEODRIVER=dummy");
    startRounds(state, environment, kLaunchScene);
}
BENCHMARK(BM_StartToLaunchSceneHeadless)
    ->UseManualTime()
    ->Iterations(9)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

void BM_StartToFirstFramePresentedInAWindow(benchmark::State& state) {
    bench::PrivateHome home;
    bench::VirtualDisplay display;
    if (display.display().empty()) {
        state.SkipWithError("no virtual X server (Xvfb)");
        return;
    }
    std::vector<std::string> environment = home.environment();
    environment.push_back("DISPLAY=" + display.display());
    environment.push_back("SDL_VIDEODRIVER=x11");
    startRounds(state, environment, kFirstFramePresented);
}
BENCHMARK(BM_StartToFirstFramePresentedInAWindow)
    ->UseManualTime()
    ->Iterations(9)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

}  // namespace
