#pragma once

#include <sys/types.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Runs the ffmpeg program as a child process, one run at a time, and reports on a worker thread how it goes:
// started, the fraction done (its "-progress" output against the length the caller gives) and how it ended.
// A run has finished only when ffmpeg exited with 0 and left a non-empty output file.
class vqFfmpegRunner {
public:
    enum Event { kStarted, kProgress, kFinished, kFailed };
    // Called on the worker thread; fraction only for kProgress.
    using Listener = std::function<void(Event event, double fraction)>;

    vqFfmpegRunner() = default;
    ~vqFfmpegRunner();
    vqFfmpegRunner(const vqFfmpegRunner&) = delete;
    vqFfmpegRunner& operator=(const vqFfmpegRunner&) = delete;

    // args are ffmpeg's arguments without the program name. False, with nothing started and no event, when
    // a run is under way or the program cannot start.
    bool Run(const std::vector<std::string>& args, double durationSeconds, const std::string& output,
             Listener listener);
    // Ends a run under way (ffmpeg is asked to stop) and waits until it has reported.
    void Stop();
    bool IsRunning() const { return m_running.load(); }

    // Tests point this at a stand-in.
    void SetProgram(const std::string& program) { m_strProgram = program; }

private:
    void Watch(int output, pid_t child, double durationSeconds, std::string outputPath, Listener listener);

    std::string m_strProgram = "ffmpeg";
    std::mutex m_mutex;  // guards the worker and the child's id
    std::thread m_worker;
    pid_t m_child = -1;
    std::atomic<bool> m_running{false};
};
