#include "features/media/vqTranscodeRunner.h"

#include "features/media/vqTranscodeCommand.h"

#include "os/Process.h"

#include <poll.h>
#include <signal.h>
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
// A line longer than this is dropped, so a program that never ends its lines holds no memory.
constexpr size_t kLongestLine = 64 * 1024;
constexpr auto kTermAfter = std::chrono::seconds(5);
constexpr auto kKillAfter = std::chrono::seconds(10);

std::atomic<bool> g_running{false};
std::mutex g_programMutex;
std::string g_program;

// The program's lines of one output; the rest of an unended line is kept for the next read.
class LineReader {
public:
    // False once the output has ended.
    template <typename OnLine>
    bool Read(int fd, OnLine onLine) {
        char block[4096];
        const ssize_t count = ::read(fd, block, sizeof block);
        if (count < 0)
            return errno == EINTR || errno == EAGAIN;
        if (count == 0)
            return false;
        for (ssize_t i = 0; i < count; ++i) {
            const char c = block[i];
            if (c == '\n' || c == '\r') {
                if (!m_dropping)
                    onLine(m_line);
                m_line.clear();
                m_dropping = false;
            } else if (m_line.size() < kLongestLine) {
                m_line += c;
            } else {
                m_line.clear();
                m_dropping = true;
            }
        }
        return true;
    }

private:
    std::string m_line;
    bool m_dropping = false;
};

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
    callback(1, 0.0f);
    const std::string program = TranscoderProgram();
    if (program.empty())
        return false;
    std::vector<std::string> all = {"-progress", "pipe:1", "-nostats"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    os::Process::Pipes pipes;
    std::string error;
    const pid_t child = os::Process::spawnWithPipes(program, all, &pipes, &error);
    if (child < 0)
        return false;
    long long durationMillis = 0;
    bool stopped = false;
    std::chrono::steady_clock::time_point stoppedAt;
    int signalsSent = 0;
    LineReader progress;
    LineReader messages;
    bool progressOpen = true;
    bool messagesOpen = true;
    while (progressOpen || messagesOpen) {
        pollfd fds[2] = {{progressOpen ? pipes.output : -1, POLLIN, 0},
                         {messagesOpen ? pipes.errorOutput : -1, POLLIN, 0}};
        if (::poll(fds, 2, 100) < 0 && errno != EINTR)
            break;
        // The messages first: the duration comes there before the progress that it scales.
        if (fds[1].revents != 0)
            messagesOpen = messages.Read(pipes.errorOutput, [&](const std::string& line) {
                size_t rest = 0;
                if (durationMillis <= 0)
                    vqFindTranscodeDuration(line, &durationMillis, &rest);
            });
        if (fds[0].revents != 0)
            progressOpen = progress.Read(pipes.output, [&](const std::string& line) {
                long long micros = 0;
                if (durationMillis <= 0 || stopped || !ReadOutTimeMicros(line, &micros))
                    return;
                const double fraction = std::min(1.0, static_cast<double>(micros) / 1000.0 / durationMillis);
                if (callback(3, static_cast<float>(fraction)) != 0) {
                    stopped = true;
                    stoppedAt = std::chrono::steady_clock::now();
                    // The program's own way to stop: it closes its outputs properly.
                    [[maybe_unused]] const ssize_t written = ::write(pipes.input, "q", 1);
                }
            });
        if (stopped) {
            const auto waited = std::chrono::steady_clock::now() - stoppedAt;
            if (signalsSent == 0 && waited > kTermAfter) {
                ::kill(child, SIGTERM);
                signalsSent = 1;
            } else if (signalsSent == 1 && waited > kKillAfter) {
                ::kill(child, SIGKILL);
                signalsSent = 2;
            }
        }
    }
    for (int fd : {pipes.input, pipes.output, pipes.errorOutput})
        ::close(fd);
    const int status = os::Process::waitForExitStatus(child);
    return status == 0 && !stopped;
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
        if (!g_program.empty())
            return g_program;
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
        // A program that has closed its input makes the "q" fail here instead of ending the process.
        sigset_t pipeSignal;
        sigemptyset(&pipeSignal);
        sigaddset(&pipeSignal, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
        if (!Transcode(arguments, callback))
            callback(4, 0.0f);
        callback(2, 1.0f);
    });
    runner.join();
    g_running = false;
    return 0;
}
