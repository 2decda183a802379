// The client resting on a screen it landed on, where nothing moves, against the demo platform: CPU it
// uses (share of one core), memory and threads, and whether memory grows while it rests. The login screen
// signed out; signed in (with a seeded one-time code, a pupil's or for the campus cameras a teacher's) the
// home page and each screen a user reaches from it (the home tabs, the tiles' first screens, settings,
// search), in a window on a virtual X server (software GL): the apps' screens opened by their start URIs
// handed to the running client, the home tabs and the steps within a screen tapped with xdotool; the login screen and the
// home page headless too. A run whose screen never comes fails. VQ_BENCH_IDLE_SECONDS sets how long the
// memory run rests (30 s unless told; the goal asks for no growth over ten minutes).
#include "bench/app/ClientProcess.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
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
// A screen's first content, a list flung by the wheel or a bar that slides open comes to rest within this.
constexpr std::chrono::milliseconds kStepSettle{1500};
constexpr double kGoalPercentOfCore = 1;

enum class Mode { Window, Headless };

// One step of the way from the first screen: an app's start URI handed to the running client, a tap at
// a point of the client's window (its own pixels; it is 562 x 1000), or turns of the mouse wheel down
// there, which lead to no new screen.
struct Step {
    int x = 0;
    int y = 0;
    const char* comes = nullptr;  // the line logged when the screen the step leads to comes up
    int wheelTurns = 0;
    const char* app = nullptr;  // the app whose start URI is handed over instead of a tap
};

// The app's screen, as the desktop opens it: by the app's name in a start URI.
Step openApp(const char* app, const char* comes) {
    return {0, 0, comes, 0, app};
}

struct Screen {
    const char* logged;     // the line the client logs when its first screen comes up
    const char* launch;     // the start URI that leads there, or null
    std::vector<Step> way;  // from there to the screen measured (window runs only)
};

constexpr const char* kSignIn =
    "vqstudent://lobby?action=login&_loginName_=pupil02&_authCode_=demo-code-pupil02";
constexpr const char* kHome = "screen: vqHomePageScene";

// Taps on the home page's fixed tab bar and its all-apps tile (no app of its own to name), and within
// screens.
const Step kMeTab{492, 960, "screen: vqMySetupHomeScene"};
const Step kAllApps{351, 705, "screen: vqAppListScene"};
const Step kWheelDown{280, 600, nullptr, 10};
const Step kClassMomentsApp = openApp("ClassMoments", "screen: vqClassMomentsScene");

Screen signedIn(std::vector<Step> way) {
    return {kHome, kSignIn, std::move(way)};
}

// The campus cameras are a teacher's app: signed in as one.
constexpr const char* kTeacherSignIn =
    "vqstudent://lobby?action=login&_loginName_=teacher.li&_authCode_=demo-code-teacher.li";

Screen appScreen(const char* app, const char* comes) {
    return signedIn({openApp(app, comes)});
}

const Screen kLoginScreen{"screen: CNewLoginScene", nullptr, {}};
const Screen kHomePage = signedIn({});
const Screen kChatTab = signedIn({{351, 960, "screen: vqWeChatScene"}});
const Screen kContactsTab = signedIn({{210, 960, "screen: vqFriendListScene"}});
const Screen kMeTabScreen = signedIn({kMeTab});
// Wheeled to its end, the "me" tab rests its rows against the last one: the settings row stands six rows
// above it.
const Screen kSettings = signedIn({kMeTab, kWheelDown, {80, 482, "screen: vqMySetupSystemScene"}});
const Screen kNotices = appScreen("notice", "screen: CNewNoticeListScene");
const Screen kHomework = appScreen("HomeWork", "screen: vqHomeworkScene");
const Screen kAllAppsScreen = signedIn({kAllApps});
const Screen kWrongBook = appScreen("wronglist", "screen: CWrongList");
const Screen kLiveLessons = appScreen("LiveVideo", "screen: vqLiveVideoV2::vqLiveHomeScene");
const Screen kNewsChannels = appScreen("campusinfo2", "screen: vqNewsHomeScene");
const Screen kProfessionSpaces = appScreen("ywkj", "screen: vqProfessionSpace");
const Screen kSurveys = appScreen("survey", "screen: NewResearchListScene");
const Screen kSchoolNewsPortal = appScreen("campusstyle", "screen: vqNewsVqzoHomeScene");
const Screen kCampusCameras{kHome, kTeacherSignIn, {openApp("spjk", "screen: media::vqVideoControlHomeScene")}};
// The school manager's home is its administrator's.
const Screen kSchoolManagerHome{kHome, kTeacherSignIn, {openApp("schoolmanage", "screen: vqSchoolManagerScene")}};
const Screen kClassMoments = signedIn({kClassMomentsApp});
// The photos tab's second tap opens its filter bar, whose search field opens the search screen.
const Screen kSearch = signedIn({kClassMomentsApp, {105, 114}, {105, 114}, {302, 352, "screen: vqSearchScene"}});

using Environment = std::vector<std::string>;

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

// Hands a start URI to the running client (a second start passes it on and ends); false when it did not.
bool handOver(const std::string& uri, const Environment& environment) {
    bench::ClientProcess second({VQ_STUDENT_SHELL, uri}, environment);
    const bool taken = second.waitForLog("launch text handed over", kScreenTimeout);
    if (!taken)
        std::fprintf(stderr, "the second start said:\n%s\n", second.logTail(1500).c_str());
    return taken;
}

// Steps along the way (start URIs handed over, taps with xdotool); an error text when a step's screen
// does not come.
std::string follow(const std::vector<Step>& way, bench::ClientProcess& client, const Environment& clientEnvironment,
                   const std::string& display) {
    if (way.empty())
        return {};
    const std::vector<std::string> environment{"DISPLAY=" + display};
    std::optional<std::string> found = bench::outputOf(
        {"xdotool", "search", "--onlyvisible", "--pid", std::to_string(client.pid())}, environment);
    if (!found || found->empty())
        return "no window of the client found (is xdotool there?)";
    const std::string window = found->substr(0, found->find('\n'));
    for (const Step& step : way) {
        if (step.app) {
            const size_t from = client.logSize();
            if (!handOver(std::string("vqstudent://") + step.app, clientEnvironment) ||
                !client.waitForLogAfter(from, step.comes, kScreenTimeout))
                return std::string("the app did not open its screen: ") + step.comes;
            std::this_thread::sleep_for(kStepSettle);
            continue;
        }
        std::vector<std::string> command{
            "xdotool", "mousemove", "--window", window, std::to_string(step.x), std::to_string(step.y),
            "click"};
        if (step.wheelTurns > 0)
            command.insert(command.end(),
                           {"--repeat", std::to_string(step.wheelTurns), "--delay", "30", "5"});
        else
            command.push_back("1");
        if (!bench::outputOf(command, environment))
            return "xdotool could not tap";
        if (step.comes && !client.waitForLog(step.comes, kScreenTimeout))
            return std::string("the tap did not lead to its screen: ") + step.comes;
        std::this_thread::sleep_for(kStepSettle);
    }
    return {};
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
    if (mode == Mode::Window && !screen.way.empty()) {
        if (std::string error = follow(screen.way, client, *environment, display->display()); !error.empty()) {
            state.SkipWithError(error.c_str());
            return;
        }
        std::this_thread::sleep_for(kSettle);
    }
    measure(client, *environment, display ? display->display() : std::string());
}

void BM_IdleClientCpu(benchmark::State& state, const Screen& screen, Mode mode) {
    for (auto _ : state) {
        withRestingClient(state, mode, screen, [&state](bench::ClientProcess& client, const Environment&, const std::string&) {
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
#define VQ_IDLE_ROW(name, screen, mode)                     \
    BENCHMARK_CAPTURE(BM_IdleClientCpu, name, screen, mode) \
        ->UseManualTime()                                   \
        ->Iterations(1)                                     \
        ->Unit(benchmark::kSecond)
VQ_IDLE_ROW(HomePage, kHomePage, Mode::Window);
VQ_IDLE_ROW(LoginScreen, kLoginScreen, Mode::Window);
VQ_IDLE_ROW(ChatTab, kChatTab, Mode::Window);
VQ_IDLE_ROW(ContactsTab, kContactsTab, Mode::Window);
VQ_IDLE_ROW(MeTab, kMeTabScreen, Mode::Window);
VQ_IDLE_ROW(Settings, kSettings, Mode::Window);
VQ_IDLE_ROW(Notices, kNotices, Mode::Window);
VQ_IDLE_ROW(Homework, kHomework, Mode::Window);
VQ_IDLE_ROW(AllApps, kAllAppsScreen, Mode::Window);
VQ_IDLE_ROW(WrongQuestionBook, kWrongBook, Mode::Window);
VQ_IDLE_ROW(LiveLessons, kLiveLessons, Mode::Window);
VQ_IDLE_ROW(NewsChannels, kNewsChannels, Mode::Window);
VQ_IDLE_ROW(ProfessionSpaces, kProfessionSpaces, Mode::Window);
VQ_IDLE_ROW(Surveys, kSurveys, Mode::Window);
VQ_IDLE_ROW(SchoolNewsPortal, kSchoolNewsPortal, Mode::Window);
// The cameras' home plays its first camera as it opens: no rest, so its row is that playback's cost.
VQ_IDLE_ROW(CampusCamerasPlaying, kCampusCameras, Mode::Window);
VQ_IDLE_ROW(ClassMoments, kClassMoments, Mode::Window);
VQ_IDLE_ROW(SchoolManagerHome, kSchoolManagerHome, Mode::Window);
VQ_IDLE_ROW(Search, kSearch, Mode::Window);
VQ_IDLE_ROW(HomePageHeadless, kHomePage, Mode::Headless);
VQ_IDLE_ROW(LoginScreenHeadless, kLoginScreen, Mode::Headless);
#undef VQ_IDLE_ROW

void BM_IdleClientMemory(benchmark::State& state, const Screen& screen) {
    const char* told = std::getenv("VQ_BENCH_IDLE_SECONDS");
    std::chrono::seconds rest{told ? std::atoi(told) : 30};
    for (auto _ : state) {
        withRestingClient(state, Mode::Window, screen, [&state, rest](bench::ClientProcess& client, const Environment&, const std::string&) {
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

// The screens of ten apps opened and closed again, round after round, as a user visits them: what a
// closed screen leaves behind shows as growth from round to round once the first has filled the caches.
// They open through start URIs handed to the running client, as the desktop hands them, not by taps on
// places of today's home page.
struct AppScreen {
    const char* app;  // the name the client's start URIs give the app
    const char* logged;
};
const AppScreen kRoundScreens[] = {
    {"ClassMoments", "screen: vqClassMomentsScene"},   {"HomeWork", "screen: vqHomeworkScene"},
    {"ClickReader", "CBookListScene"},         {"campusinfo2", "screen: vqNewsHomeScene"},
    {"campusstyle", "screen: vqNewsVqzoHomeScene"},    {"LiveVideo", "screen: vqLiveVideoV2::vqLiveHomeScene"},
    {"survey", "screen: NewResearchListScene"},        {"notice", "screen: CNewNoticeListScene"},
    {"wronglist", "screen: CWrongList"},               {"ywkj", "screen: vqProfessionSpace"},
};
constexpr int kScreenRounds = 6;
constexpr double kGoalGrowthKiBPerRound = 1024;

// The back key (Escape) pressed in the client's window; false when xdotool could not.
bool pressBack(bench::ClientProcess& client, const std::string& display) {
    const std::vector<std::string> environment{"DISPLAY=" + display};
    std::optional<std::string> found = bench::outputOf(
        {"xdotool", "search", "--onlyvisible", "--pid", std::to_string(client.pid())}, environment);
    if (!found || found->empty())
        return false;
    const std::string window = found->substr(0, found->find('\n'));
    return bench::outputOf({"xdotool", "key", "--window", window, "Escape"}, environment).has_value();
}

// One round: each screen opened, given time to fill, and left by the back key for the home page (a start
// URI waits for the home page, so none can close a screen); an error text when a screen does not come.
std::string visitScreens(bench::ClientProcess& client, const Environment& environment, const std::string& display) {
    for (const AppScreen& screen : kRoundScreens) {
        size_t from = client.logSize();
        if (!handOver(std::string("vqstudent://") + screen.app, environment) ||
            !client.waitForLogAfter(from, screen.logged, kScreenTimeout))
            return std::string("the app did not open its screen: ") + screen.logged + "; the log ends:\n" +
                   client.logTail(1500);
        std::this_thread::sleep_for(kStepSettle);
        from = client.logSize();
        if (!pressBack(client, display) || !client.waitForLogAfter(from, kHome, kScreenTimeout))
            return std::string("the home page did not come back after ") + screen.logged + "; the log ends:\n" +
                   client.logTail(1500);
        std::this_thread::sleep_for(kStepSettle);
    }
    return {};
}

void BM_ScreenRoundsMemory(benchmark::State& state) {
    for (auto _ : state) {
        withRestingClient(state, Mode::Window, kHomePage, [&state](bench::ClientProcess& client, const Environment& environment, const std::string& display) {
            std::vector<long> rss;
            const auto start = std::chrono::steady_clock::now();
            for (int round = 0; round < kScreenRounds; ++round) {
                if (std::string error = visitScreens(client, environment, display); !error.empty()) {
                    state.SkipWithError(error.c_str());
                    return;
                }
                std::this_thread::sleep_for(kSettle);
                rss.push_back(client.sample().rssKiB);
            }
            state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            const double perRound = static_cast<double>(rss.back() - rss.front()) / (kScreenRounds - 1);
            state.counters["rss_first_round_MiB"] = static_cast<double>(rss.front()) / 1024;
            state.counters["rss_last_round_MiB"] = static_cast<double>(rss.back()) / 1024;
            state.counters["growth_KiB_per_round"] = perRound;
            state.counters["goal_KiB_per_round"] = kGoalGrowthKiBPerRound;
        });
    }
}
BENCHMARK(BM_ScreenRoundsMemory)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
