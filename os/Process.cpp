#include "os/Process.h"

#include "os/UniqueFd.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <thread>

extern char** environ;

namespace os {
namespace {

int openPidFd(pid_t pid) {
    return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
}

int parseNumber(std::string_view& text) {
    int value = 0;
    size_t used = 0;
    while (used < text.size() && used < 6 && text[used] >= '0' && text[used] <= '9') {
        value = value * 10 + (text[used] - '0');
        ++used;
    }
    text.remove_prefix(used);
    return used == 0 ? -1 : value;
}

}  // namespace

Process::WaitResult Process::waitForExit(pid_t pid, std::chrono::milliseconds timeout) {
    if (pid <= 0) {
        return WaitResult::NotFound;
    }
    UniqueFd pidFd(openPidFd(pid));
    if (!pidFd.valid()) {
        return WaitResult::NotFound;
    }
    pollfd entry{pidFd.get(), POLLIN, 0};
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                          std::chrono::steady_clock::now());
        int ready = ::poll(&entry, 1, static_cast<int>(std::max<int64_t>(left.count(), 0)));
        if (ready > 0) {
            return WaitResult::Exited;
        }
        if (ready == 0) {
            return WaitResult::TimedOut;
        }
        if (errno != EINTR) {
            return WaitResult::NotFound;
        }
    }
}

std::filesystem::path Process::executablePath() {
    std::error_code failed;
    std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", failed);
    return failed ? std::filesystem::path() : programFileOf(path);
}

std::filesystem::path Process::programFileOf(const std::filesystem::path& link) {
    constexpr std::string_view kReplaced = " (deleted)";
    const std::string text = link.string();
    if (text.size() <= kReplaced.size() || !text.ends_with(kReplaced))
        return link;
    std::filesystem::path now = text.substr(0, text.size() - kReplaced.size());
    std::error_code failed;
    return std::filesystem::is_regular_file(now, failed) ? now : link;
}

std::filesystem::path Process::executableFolder() {
    return executablePath().parent_path();
}

namespace {

// This process's environment without the names `extra` sets, then `extra`.
std::vector<std::string> mergedEnvironment(const std::vector<std::string>& extra) {
    std::vector<std::string> merged;
    for (char** entry = environ; entry && *entry; ++entry) {
        const std::string_view text(*entry);
        const std::string_view name = text.substr(0, text.find('='));
        const bool replaced = std::any_of(extra.begin(), extra.end(), [name](const std::string& set) {
            return set.compare(0, set.find('='), name) == 0 && set.find('=') == name.size();
        });
        if (!replaced)
            merged.emplace_back(text);
    }
    merged.insert(merged.end(), extra.begin(), extra.end());
    return merged;
}

// Starts the program with the given file actions (null for none) and environment (null for this one's).
pid_t spawnWith(const std::filesystem::path& program, const std::vector<std::string>& args,
                const posix_spawn_file_actions_t* actions, std::string* error,
                std::vector<std::string>* environment = nullptr) {
    std::vector<char*> argv;
    std::string first = program.string();
    argv.push_back(first.data());
    std::vector<std::string> copies = args;
    for (std::string& arg : copies) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);

    // The child starts with no blocked signals, whatever this thread had blocked.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);

    std::vector<char*> envp;
    if (environment) {
        for (std::string& entry : *environment) {
            envp.push_back(entry.data());
        }
        envp.push_back(nullptr);
    }
    char** childEnvironment = environment ? envp.data() : environ;
    pid_t pid = -1;
    const bool lookUp = first.find('/') == std::string::npos;
    int failed = lookUp ? posix_spawnp(&pid, first.c_str(), actions, &attributes, argv.data(), childEnvironment)
                        : posix_spawn(&pid, first.c_str(), actions, &attributes, argv.data(), childEnvironment);
    posix_spawnattr_destroy(&attributes);
    if (failed != 0) {
        *error = first + ": cannot start (" + std::strerror(failed) + ")";
        return -1;
    }
    return pid;
}

}  // namespace

pid_t Process::spawn(const std::filesystem::path& program, const std::vector<std::string>& args,
                     std::string* error) {
    return spawnWith(program, args, nullptr, error);
}

pid_t Process::spawn(const std::filesystem::path& program, const std::vector<std::string>& args,
                     const SpawnOptions& options, std::string* error) {
    std::vector<std::string> environment = mergedEnvironment(options.environment);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!options.workingFolder.empty()) {
        posix_spawn_file_actions_addchdir_np(&actions, options.workingFolder.c_str());
    }
    pid_t pid = spawnWith(program, args, &actions, error, &environment);
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

bool Process::isChildRunning(pid_t pid) {
    if (pid <= 0) {
        return false;
    }
    pid_t ended;
    do {
        ended = ::waitpid(pid, nullptr, WNOHANG);
    } while (ended < 0 && errno == EINTR);
    return ended == 0;
}

bool Process::terminateChild(pid_t pid) {
    // Only a child that waitpid still reports is ours: its id cannot have gone to another process.
    return isChildRunning(pid) && ::kill(pid, SIGTERM) == 0;
}

pid_t Process::spawnWithOutput(const std::filesystem::path& program, const std::vector<std::string>& args,
                               int* output, std::string* error) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        *error = std::string("cannot make a pipe (") + std::strerror(errno) + ")";
        return -1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = spawnWith(program, args, &actions, error);
    posix_spawn_file_actions_destroy(&actions);
    ::close(ends[1]);
    if (pid < 0) {
        ::close(ends[0]);
        return -1;
    }
    *output = ends[0];
    return pid;
}

pid_t Process::spawnWithPipes(const std::filesystem::path& program, const std::vector<std::string>& args,
                              Pipes* pipes, std::string* error) {
    int ends[3][2] = {{-1, -1}, {-1, -1}, {-1, -1}};
    auto closeAll = [&] {
        for (auto& pair : ends)
            for (int& end : pair)
                if (end >= 0)
                    ::close(end);
    };
    for (auto& pair : ends) {
        if (::pipe2(pair, O_CLOEXEC) != 0) {
            *error = std::string("cannot make a pipe (") + std::strerror(errno) + ")";
            closeAll();
            return -1;
        }
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[0][0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, ends[1][1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, ends[2][1], STDERR_FILENO);
    pid_t pid = spawnWith(program, args, &actions, error);
    posix_spawn_file_actions_destroy(&actions);
    // The child's ends are its own now.
    for (int* childEnd : {&ends[0][0], &ends[1][1], &ends[2][1]}) {
        ::close(*childEnd);
        *childEnd = -1;
    }
    if (pid < 0) {
        closeAll();
        return -1;
    }
    pipes->input = ends[0][1];
    pipes->output = ends[1][0];
    pipes->errorOutput = ends[2][0];
    return pid;
}

int Process::waitForExitStatus(pid_t pid) {
    int status = 0;
    pid_t ended;
    do {
        ended = ::waitpid(pid, &status, 0);
    } while (ended < 0 && errno == EINTR);
    return ended == pid && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<std::string> Process::ownArguments() {
    std::ifstream file("/proc/self/cmdline", std::ios::binary);
    std::vector<std::string> arguments;
    std::string argument;
    while (std::getline(file, argument, '\0'))
        arguments.push_back(argument);
    if (!arguments.empty())
        arguments.erase(arguments.begin());
    return arguments;
}

pid_t Process::restartSelf(const std::vector<std::string>& args, std::string* error) {
    std::filesystem::path self = executablePath();
    if (self.empty()) {
        *error = "cannot find the running program's file";
        return -1;
    }
    return spawn(self, args, error);
}

bool Process::openWithDefaultProgram(std::string_view target, std::string* error,
                                     const std::filesystem::path& opener, std::function<void(int)> onFailed) {
    if (target.empty() || target.front() == '-' || target.find('\0') != std::string_view::npos) {
        *error = "refusing to open \"" + std::string(target.substr(0, target.find('\0'))) + "\"";
        return false;
    }
    pid_t pid = spawn(opener, {std::string(target)}, error);
    if (pid < 0) {
        return false;
    }
    // The opener may run as long as the program it starts.
    reapWhenEnded(pid, std::move(onFailed));
    return true;
}

void Process::reapWhenEnded(pid_t pid, std::function<void(int)> onFailed) {
    std::thread([pid, onFailed = std::move(onFailed)] {
        int status = 0;
        if (::waitpid(pid, &status, 0) != pid || !onFailed)
            return;
        if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
            onFailed(WEXITSTATUS(status));
        else if (WIFSIGNALED(status))
            onFailed(128 + WTERMSIG(status));
    }).detach();
}

std::string Process::osVersion() {
    utsname names{};
    if (::uname(&names) != 0) {
        return "0.0";
    }
    return osVersionFromRelease(names.release);
}

std::string Process::osVersionFromRelease(std::string_view release) {
    int major = parseNumber(release);
    if (major < 0) {
        return "0.0";
    }
    int minor = 0;
    if (!release.empty() && release.front() == '.') {
        release.remove_prefix(1);
        minor = std::max(parseNumber(release), 0);
    }
    return std::to_string(major) + "." + std::to_string(minor);
}

}  // namespace os
