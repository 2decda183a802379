// Time from starting the client process to its launch scene, headless and without a server.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

extern char** environ;

namespace {

// The placeholder login scene says this when it is made, right before its first frame.
constexpr const char* kLaunchScene = "login: ";

// A private home for the runs, removed at the end.
struct PrivateHome {
    PrivateHome() {
        char pattern[] = "/tmp/vqbench-XXXXXX";
        root = mkdtemp(pattern);
        std::filesystem::create_directories(root / "run");
        std::filesystem::permissions(root / "run", std::filesystem::perms::owner_all);
        std::filesystem::create_directories(root / "data/vqstudent/share");
        std::ofstream(root / "data/vqstudent/share/ShareSettings.json")
            << R"({"setting":{"LoginServer":"127.0.0.1:1"},"firstruninsystem":274,"version":274})";
        setenv("QUILLAN_HOME", (root / "data").c_str(), 1);
        setenv("HOME", root.c_str(), 1);
        setenv("XDG_RUNTIME_DIR", (root / "run").c_str(), 1);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
    }
    ~PrivateHome() { std::filesystem::remove_all(root); }
    std::filesystem::path root;
};

// Starts the client, waits for its launch scene and ends it; false when it never got there.
bool startOnce() {
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 2);
    char program[] = VQ_STUDENT_SHELL;
    char* argv[] = {program, nullptr};
    pid_t pid = -1;
    bool spawned = posix_spawn(&pid, program, &actions, nullptr, argv, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string seen;
    bool reached = false;
    while (spawned && !reached) {
        pollfd fd{out[0], POLLIN, 0};
        if (poll(&fd, 1, 10000) <= 0)
            break;
        char buffer[4096];
        ssize_t got = read(out[0], buffer, sizeof buffer);
        if (got <= 0)
            break;
        seen.append(buffer, static_cast<size_t>(got));
        reached = seen.find(kLaunchScene) != std::string::npos;
    }
    if (spawned) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    close(out[0]);
    return reached;
}

void BM_StartToLaunchScene(benchmark::State& state) {
    PrivateHome home;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        if (!startOnce()) {
            state.SkipWithError("the client did not reach its launch scene");
            break;
        }
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}
BENCHMARK(BM_StartToLaunchScene)
    ->UseManualTime()
    ->Iterations(9)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
