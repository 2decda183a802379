#pragma once

#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

// One run of the transcoder program, without a shell: its input, output and error on pipes, both outputs
// read together line by line (a line ends at "\n" or "\r"; overlong lines are dropped), so a program that
// writes much to one never blocks on it while the other is read.
class vqTranscoderProcess {
public:
    using OnLine = std::function<void(const std::string& line)>;

    vqTranscoderProcess() = default;
    ~vqTranscoderProcess();
    vqTranscoderProcess(const vqTranscoderProcess&) = delete;
    vqTranscoderProcess& operator=(const vqTranscoderProcess&) = delete;

    // False when the program cannot be started.
    bool Start(const std::string& program, const std::vector<std::string>& arguments);
    // Hands over each line of the standard output and error until both end; true when the program then
    // exited with 0 and was not stopped.
    bool ReadToEnd(const OnLine& onOutput, const OnLine& onError);
    // Any thread: "q" on its input, its own way to stop; SIGTERM 5 s later, SIGKILL 5 s after that.
    void Stop();
    // Any thread: SIGTERM at once.
    void Terminate();

private:
    void EscalateStop();

    std::atomic<pid_t> m_child{-1};
    int m_input = -1;
    int m_output = -1;
    int m_error = -1;
    std::atomic<bool> m_stopped{false};
    std::atomic<int64_t> m_stoppedAtMs{0};
    int m_signalsSent = 0;
};
