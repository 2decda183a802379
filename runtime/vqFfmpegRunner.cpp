/*
 * Starts ffmpeg with its output on a pipe and gives the pipe to a worker thread, which reads
 * progress lines until the pipe ends, collects the exit status and sends the listener one final
 * event. Run, Stop and the worker share the thread handle and the child's id under the mutex, but
 * the worker calls the listener without holding it. The worker of an ended run stays joinable
 * until the next Run, Stop or the destructor joins it.
 */
#include "runtime/vqFfmpegRunner.h"

#include "base/vqFileSystem.h"
#include "os/Process.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

// ffmpeg's "-progress" output is "key=value" lines; out_time_us is how far it got, in microseconds.
bool readOutTime(const std::string& line, double* seconds) {
    static const char kKey[] = "out_time_us=";
    if (line.compare(0, sizeof kKey - 1, kKey) != 0)
        return false;
    char* end = nullptr;
    // "out_time_us=2500000" gives 2.5 seconds; a value without digits leaves end where it began
    // and is refused, as is a negative one.
    long long micros = std::strtoll(line.c_str() + sizeof kKey - 1, &end, 10);
    if (end == line.c_str() + sizeof kKey - 1 || micros < 0)
        return false;
    *seconds = static_cast<double>(micros) / 1e6;
    return true;
}

}  // namespace

vqFfmpegRunner::~vqFfmpegRunner() {
    Stop();
}

bool vqFfmpegRunner::Run(const std::vector<std::string>& args, double durationSeconds, const std::string& output,
                         Listener listener) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // The worker cannot wait for itself: listeners hand the next run to another thread.
    if (m_running.load() || (m_worker.joinable() && m_worker.get_id() == std::this_thread::get_id()))
        return false;
    // The last worker may still be inside its final listener call, which this waits for; assigning
    // a new thread over a joinable one would terminate the process.
    if (m_worker.joinable())
        m_worker.join();
    std::vector<std::string> all = {"-hide_banner", "-nostats", "-progress", "pipe:1"};
    all.insert(all.end(), args.begin(), args.end());
    int pipe = -1;
    std::string error;
    pid_t child = os::Process::spawnWithOutput(m_strProgram, all, &pipe, &error);
    if (child < 0)
        return false;
    m_child = child;
    // Set before the thread starts: a very short run could otherwise clear the flag first and
    // leave it stuck at true.
    m_running = true;
    m_worker = std::thread(&vqFfmpegRunner::Watch, this, pipe, child, durationSeconds, output, std::move(listener));
    return true;
}

void vqFfmpegRunner::Stop() {
    // Takes the handle over under the lock so the join can happen outside it; Watch needs the same
    // lock before it can end.
    std::thread worker;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_running.load() && m_child > 0)
            ::kill(m_child, SIGTERM);
        worker = std::move(m_worker);
    }
    if (worker.joinable())
        worker.join();
}

void vqFfmpegRunner::Watch(int output, pid_t child, double durationSeconds, std::string outputPath,
                           Listener listener) {
    listener(kStarted, 0);
    std::string pending;
    char block[4096];
    ssize_t count;
    while ((count = ::read(output, block, sizeof block)) != 0) {
        if (count < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        // A read may stop in the middle of a line; the unfinished part stays in pending until the
        // next block completes it.
        pending.append(block, static_cast<size_t>(count));
        size_t end;
        while ((end = pending.find('\n')) != std::string::npos) {
            double done = 0;
            // Without a positive duration no progress is reported. With 120 seconds, a done of 30
            // reports 0.25.
            if (durationSeconds > 0 && readOutTime(pending.substr(0, end), &done))
                listener(kProgress, std::clamp(done / durationSeconds, 0.0, 1.0));
            pending.erase(0, end + 1);
        }
    }
    ::close(output);
    int status = os::Process::waitForExitStatus(child);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_child = -1;
    }
    bool finished = status == 0 && vq_file_size(outputPath.c_str()) > 0;
    // Free before the last word, so that whoever hears it may start the next run.
    m_running = false;
    listener(finished ? kFinished : kFailed, 0);
}
