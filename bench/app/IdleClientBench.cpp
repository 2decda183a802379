// The client resting on its first screen, where nothing moves: CPU it uses (share of one core),
// memory and threads, and whether memory grows while it rests. In a window on a virtual X server
// (software GL) and headless. VQ_BENCH_IDLE_SECONDS sets how long the memory run rests (30 s unless
// told; the goal asks for no growth over ten minutes).
#include "bench/app/ClientProcess.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr const char* kFirstFramePresented = "first frame presented";
constexpr const char* kLaunchScene = "login: ";
// The first screen tries its server (a closed port here) and settles within this.
constexpr std::chrono::seconds kSettle{3};
constexpr std::chrono::seconds kCpuWindow{5};
constexpr double kGoalPercentOfCore = 3;

enum class Mode { Window, Headless };

// Environment of a client in the mode; nullopt when there is no virtual display.
std::optional<std::vector<std::string>> environmentFor(Mode mode, const bench::PrivateHome& home,
                                                       const bench::VirtualDisplay* display) {
    std::vector<std::string> environment = home.environment();
    if (mode == Mode::Headless) {
        environment.push_back("SDL_VIDEODRIVER=dummy");
        return environment;
    }
    if (!display || display->display().empty())
        return std::nullopt;
    environment.push_back("DISPLAY=" + display->display());
    environment.push_back("SDL_VIDEODRIVER=x11");
    return environment;
}

// Runs `measure` on a client resting on its first screen.
template <typename Measure>
void withRestingClient(benchmark::State& state, Mode mode, Measure measure) {
    bench::PrivateHome home;
    std::optional<bench::VirtualDisplay> display;
    if (mode == Mode::Window)
        display.emplace();
    auto environment = environmentFor(mode, home, display ? &*display : nullptr);
    if (!environment) {
        state.SkipWithError("no virtual X server (Xvfb)");
        return;
    }
    bench::ClientProcess client(VQ_STUDENT_SHELL, *environment);
    const char* marker = mode == Mode::Window ? kFirstFramePresented : kLaunchScene;
    if (!client.waitForLog(marker, std::chrono::seconds(20))) {
        state.SkipWithError("the client did not reach its first screen");
        return;
    }
    std::this_thread::sleep_for(kSettle);
    measure(client);
}

void BM_IdleClientCpu(benchmark::State& state) {
    Mode mode = state.range(0) == 0 ? Mode::Window : Mode::Headless;
    for (auto _ : state) {
        withRestingClient(state, mode, [&state](bench::ClientProcess& client) {
            bench::ProcessSample before = client.sample();
            auto start = std::chrono::steady_clock::now();
            std::this_thread::sleep_for(kCpuWindow);
            bench::ProcessSample after = client.sample();
            double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            double percent = 100 * (after.cpuSeconds - before.cpuSeconds) / wall;
            state.SetIterationTime(wall);
            state.counters["cpu_pct_of_core"] = percent;
            state.counters["goal_pct"] = kGoalPercentOfCore;
            state.counters["ratio_to_goal"] = percent / kGoalPercentOfCore;
            state.counters["rss_MiB"] = static_cast<double>(after.rssKiB) / 1024;
            state.counters["threads"] = after.threads;
        });
    }
}
BENCHMARK(BM_IdleClientCpu)
    ->ArgName("headless")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

void BM_IdleClientMemory(benchmark::State& state) {
    const char* told = std::getenv("VQ_BENCH_IDLE_SECONDS");
    std::chrono::seconds rest{told ? std::atoi(told) : 30};
    for (auto _ : state) {
        withRestingClient(state, Mode::Window, [&state, rest](bench::ClientProcess& client) {
            bench::ProcessSample first = client.sample();
            std::this_thread::sleep_for(rest);
            bench::ProcessSample last = client.sample();
            state.SetIterationTime(static_cast<double>(rest.count()));
            state.counters["rss_start_MiB"] = static_cast<double>(first.rssKiB) / 1024;
            state.counters["rss_end_MiB"] = static_cast<double>(last.rssKiB) / 1024;
            state.counters["growth_KiB"] = static_cast<double>(last.rssKiB - first.rssKiB);
            state.counters["threads_start"] = first.threads;
            state.counters["threads_end"] = last.threads;
            state.counters["rest_s"] = static_cast<double>(rest.count());
        });
    }
}
BENCHMARK(BM_IdleClientMemory)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
