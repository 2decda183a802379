// The client resting on a screen it landed on, where nothing moves, against the demo platform: CPU it
// uses (share of one core), memory and threads, and whether memory grows while it rests. The login screen
// signed out, and the home page signed in (with a seeded one-time code), in a window on a virtual X server
// (software GL) and headless. A run whose screen never comes fails. VQ_BENCH_IDLE_SECONDS sets how long
// the memory run rests (30 s unless told; the goal asks for no growth over ten minutes).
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
// The screen's content (the home page's tiles and lists, pictures) comes within this after it shows.
constexpr std::chrono::seconds kSettle{5};
constexpr std::chrono::seconds kCpuWindow{10};
constexpr std::chrono::seconds kScreenTimeout{30};
constexpr double kGoalPercentOfCore = 1;

enum class Mode { Window, Headless };

struct Screen {
    const char* logged;  // the line the client logs when the screen comes up
    const char* launch;  // the start URI that leads there, or null
};

const Screen kLoginScreen{"screen: CNewLoginScene", nullptr};
const Screen kHomePage{"screen: vqHomePageScene",
                       "vqstudent://lobby?action=login&_loginName_=pupil02&_authCode_=demo-code-pupil02"};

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

// Runs `measure` on a client resting on the screen, signed in against a demo platform of its own when
// the screen asks for it; an error (and so a failed run) when anything on the way does not come.
template <typename Measure>
void withRestingClient(benchmark::State& state, Mode mode, const Screen& screen, Measure measure) {
    bench::PrivateHome home;
    bench::DemoPlatformProcess platform(VQ_DEMO_SERVER, home);
    if (!platform.started()) {
        state.SkipWithError("the demo platform did not start");
        return;
    }
    std::optional<bench::VirtualDisplay> display;
    if (mode == Mode::Window)
        display.emplace();
    auto environment = environmentFor(mode, home, display ? &*display : nullptr);
    if (!environment) {
        state.SkipWithError("no virtual X server (Xvfb)");
        return;
    }
    if (screen.launch)
        environment->push_back(std::string("QUILLAN_LAUNCH=") + screen.launch);
    bench::ClientProcess client(VQ_STUDENT_SHELL, *environment);
    if (!client.waitForLog(screen.logged, kScreenTimeout)) {
        state.SkipWithError((std::string("the client did not show its screen: ") + screen.logged).c_str());
        return;
    }
    if (mode == Mode::Window && !client.waitForLog(kFirstFramePresented, kScreenTimeout)) {
        state.SkipWithError("the client presented no frame");
        return;
    }
    std::this_thread::sleep_for(kSettle);
    measure(client);
}

void BM_IdleClientCpu(benchmark::State& state, const Screen& screen, Mode mode) {
    for (auto _ : state) {
        withRestingClient(state, mode, screen, [&state](bench::ClientProcess& client) {
            bench::ProcessSample before = client.sample();
            auto start = std::chrono::steady_clock::now();
            std::this_thread::sleep_for(kCpuWindow);
            bench::ProcessSample after = client.sample();
            double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            double percent = 100 * (after.cpuSeconds - before.cpuSeconds) / wall;
            state.SetIterationTime(wall);
            state.counters["percent_of_core"] = percent;
            state.counters["goal_pct"] = kGoalPercentOfCore;
            state.counters["ratio_to_goal"] = percent / kGoalPercentOfCore;
            state.counters["rss_MiB"] = static_cast<double>(after.rssKiB) / 1024;
            state.counters["threads"] = after.threads;
        });
    }
}
// The window runs come first: the goals' table takes the first run whose name holds the screen's.
BENCHMARK_CAPTURE(BM_IdleClientCpu, HomePage, kHomePage, Mode::Window)
    ->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_IdleClientCpu, LoginScreen, kLoginScreen, Mode::Window)
    ->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_IdleClientCpu, HomePageHeadless, kHomePage, Mode::Headless)
    ->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_IdleClientCpu, LoginScreenHeadless, kLoginScreen, Mode::Headless)
    ->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

void BM_IdleClientMemory(benchmark::State& state, const Screen& screen) {
    const char* told = std::getenv("VQ_BENCH_IDLE_SECONDS");
    std::chrono::seconds rest{told ? std::atoi(told) : 30};
    for (auto _ : state) {
        withRestingClient(state, Mode::Window, screen, [&state, rest](bench::ClientProcess& client) {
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
BENCHMARK_CAPTURE(BM_IdleClientMemory, HomePage, kHomePage)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
