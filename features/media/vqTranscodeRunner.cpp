#include "features/media/vqTranscodeRunner.h"

#include "features/media/vqTranscodeCommand.h"
#include "features/media/vqTranscoderProcess.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <sstream>
#include <thread>

namespace {

constexpr size_t kMostArguments = 64;
std::atomic<bool> g_running{false};
// The process of the run under way, and whether that run was told to stop before its process started.
std::mutex g_runMutex;
vqTranscoderProcess* g_process = nullptr;
bool g_stopAsked = false;
std::mutex g_programMutex;
std::string g_program;

bool ReadOutTimeMicros(const std::string& line, long long* micros) {
    static const std::string kKey = "out_time_us=";
    if (line.compare(0, kKey.size(), kKey) != 0)
        return false;
    char* end = nullptr;
    *micros = std::strtoll(line.c_str() + kKey.size(), &end, 10);
    return end != line.c_str() + kKey.size() && *micros >= 0;
}

// One transcode: true when the program ran and exited with 0 without being stopped.
bool Transcode(const std::vector<std::string>& arguments, const vqTranscodeCallback& callback) {
    if (callback(1, 0.0f) != 0)
        return false;
    const std::string program = TranscoderProgram();
    if (program.empty())
        return false;
    std::vector<std::string> all = {"-progress", "pipe:1", "-nostats"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    vqTranscoderProcess process;
    if (!process.Start(program, all))
        return false;
    {
        std::lock_guard<std::mutex> lock(g_runMutex);
        g_process = &process;
        if (g_stopAsked)
            process.Stop();
    }
    long long durationMillis = 0;
    bool stopped = false;
    const bool ended = process.ReadToEnd(
        [&](const std::string& line) {
            long long micros = 0;
            if (durationMillis <= 0 || stopped || !ReadOutTimeMicros(line, &micros))
                return;
            const double fraction = std::min(1.0, static_cast<double>(micros) / 1000.0 / durationMillis);
            if (callback(3, static_cast<float>(fraction)) != 0) {
                stopped = true;
                process.Stop();
            }
        },
        [&](const std::string& line) {
            size_t rest = 0;
            if (durationMillis <= 0)
                vqFindTranscodeDuration(line, &durationMillis, &rest);
        });
    std::lock_guard<std::mutex> lock(g_runMutex);
    g_process = nullptr;
    return ended;
}

// The first "ffmpeg" in an absolute folder of PATH.
std::string SearchPath() {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        if (folder.empty() || folder.front() != '/')
            continue;
        const std::filesystem::path candidate = std::filesystem::path(folder) / "ffmpeg";
        if (::access(candidate.c_str(), X_OK) == 0)
            return candidate.string();
    }
    return std::string();
}

}  // namespace

void SetTranscoderProgram(const std::string& path) {
    std::lock_guard<std::mutex> lock(g_programMutex);
    g_program = path;
}

std::string TranscoderProgram() {
    {
        std::lock_guard<std::mutex> lock(g_programMutex);
        // Only a full path: a bare or relative name would run a program of the working folder.
        if (!g_program.empty())
            return g_program.front() == '/' && ::access(g_program.c_str(), X_OK) == 0 ? g_program
                                                                                      : std::string();
    }
    return SearchPath();
}

int RunTranscodeCommand(const char* commandLine, const vqTranscodeCallback& callback) {
    if (!commandLine)
        return -1;
    std::vector<std::string> words = vqSplitTranscodeCommand(commandLine);
    if (!words.empty() && vqIsTranscoderProgramName(words.front()))
        words.erase(words.begin());
    return RunTranscodeCommand(words, callback);
}

int RunTranscodeCommand(const std::vector<std::string>& arguments, const vqTranscodeCallback& callback) {
    // The program's name counts among the 64; a longer line would lose its last words, the output's name
    // among them.
    if (arguments.size() + 1 > kMostArguments)
        return -1;
    if (g_running.exchange(true))
        return -2;
    std::thread runner([&] {
        if (!Transcode(arguments, callback))
            callback(4, 0.0f);
        callback(2, 1.0f);
    });
    runner.join();
    // Under the lock, so that a stop asked for at the very end never carries over to the next run.
    std::lock_guard<std::mutex> lock(g_runMutex);
    g_stopAsked = false;
    g_running = false;
    return 0;
}

void StopTranscodeCommand() {
    std::lock_guard<std::mutex> lock(g_runMutex);
    if (g_process)
        g_process->Stop();
    else if (g_running)
        g_stopAsked = true;
}
