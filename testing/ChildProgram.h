#pragma once

#include "os/Process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

extern char** environ;

namespace vqtest {

// A program started as a child process whose standard output and error the test reads; killed at the end
// when it still runs.
class ChildProgram {
public:
    struct Options {
        bool pipeInput = false;
        std::string workingFolder;
    };

    ChildProgram(const std::string& program, const std::vector<std::string>& args) : ChildProgram(program, args, {}) {}
    ChildProgram(const std::string& program, const std::vector<std::string>& args, const Options& options) {
        int out[2];
        int in[2] = {-1, -1};
        // Close-on-exec, so that no other child keeps this one's input open.
        if (pipe2(out, O_CLOEXEC) != 0 || (options.pipeInput && pipe2(in, O_CLOEXEC) != 0))
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_adddup2(&actions, out[1], 2);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        if (!options.workingFolder.empty())
            posix_spawn_file_actions_addchdir_np(&actions, options.workingFolder.c_str());
        if (options.pipeInput) {
            posix_spawn_file_actions_adddup2(&actions, in[0], 0);
            posix_spawn_file_actions_addclose(&actions, in[1]);
        }
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& arg : args)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        output_ = out[0];
        if (options.pipeInput) {
            close(in[0]);
            input_ = in[1];
        }
    }
    ~ChildProgram() {
        if (pid_ > 0 && !reaped_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (output_ >= 0)
            close(output_);
        if (input_ >= 0)
            close(input_);
    }
    ChildProgram(const ChildProgram&) = delete;
    ChildProgram& operator=(const ChildProgram&) = delete;

    pid_t pid() const { return pid_; }
    void closeInput() {
        close(input_);
        input_ = -1;
    }
    // Reads the output until it holds `text`; false when the time runs out or the output ends first.
    bool waitForOutput(const std::string& text, std::chrono::milliseconds timeout) {
        return waitForOutputAfter(0, text, timeout);
    }
    // The same, for `text` written at `offset` of the output or later.
    bool waitForOutputAfter(size_t offset, const std::string& text, std::chrono::milliseconds timeout) {
        auto deadline = std::chrono::steady_clock::now() + timeout;
        while (seen_.find(text, offset) == std::string::npos) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0)
                return false;
            pollfd fd{output_, POLLIN, 0};
            if (poll(&fd, 1, static_cast<int>(left.count())) <= 0)
                return false;
            char buffer[4096];
            ssize_t got = read(output_, buffer, sizeof buffer);
            if (got <= 0)
                return seen_.find(text, offset) != std::string::npos;
            seen_.append(buffer, static_cast<size_t>(got));
        }
        return true;
    }
    // Reads what the child writes within `timeout`, at most one read; false once its output has ended.
    bool readFor(std::chrono::milliseconds timeout) {
        pollfd fd{output_, POLLIN, 0};
        if (poll(&fd, 1, static_cast<int>(timeout.count())) <= 0)
            return true;
        char buffer[4096];
        ssize_t got = read(output_, buffer, sizeof buffer);
        if (got <= 0)
            return false;
        seen_.append(buffer, static_cast<size_t>(got));
        return true;
    }
    // The exit code (128 + the signal for a signal's end), or -1 when the child still runs after `timeout`.
    int waitForExit(std::chrono::milliseconds timeout) {
        if (os::Process::waitForExit(pid_, timeout) == os::Process::WaitResult::TimedOut)
            return -1;
        int status = 0;
        if (waitpid(pid_, &status, 0) != pid_)
            return -1;
        reaped_ = true;
        drainOutput();
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    const std::string& output() const { return seen_; }

private:
    // After the exit: everything the child wrote, up to the end of the pipe.
    void drainOutput() {
        char buffer[4096];
        ssize_t got = 0;
        while (output_ >= 0 && (got = read(output_, buffer, sizeof buffer)) > 0)
            seen_.append(buffer, static_cast<size_t>(got));
    }

    pid_t pid_ = -1;
    int output_ = -1;
    int input_ = -1;
    bool reaped_ = false;
    std::string seen_;
};

}  // namespace vqtest
