/*
 * Runs each transfer on its own thread: the child's lines go through a progress parser, and what
 * it finds is posted as return buffers under the request id. A shared, never destroyed registry
 * holds weak references to the running processes, so that JoinAll can terminate them before it
 * joins their threads. A transfer that got its thread posts progress while it runs and ends with a
 * single status 0 or 2.
 */
#include "features/media/vqVideoTransfer.h"

#include "features/media/vqTranscodeCommand.h"
#include "features/media/vqTranscodeRunner.h"
#include "features/media/vqJoinedThreads.h"
#include "features/media/vqTranscoderProcess.h"

#include "ui/drawing/vqReturnBufServices.h"

#include <algorithm>
#include <cstdlib>
#include <list>
#include <memory>
#include <mutex>

void vqTransferProgress::Feed(const std::string& line, const Post& post) {
    size_t at = 0;
    if (m_durationMillis <= 0) {
        long long duration = 0;
        size_t rest = 0;
        if (!vqFindTranscodeDuration(line, &duration, &rest))
            return;
        // The rest of the duration line is still searched for times below.
        at = rest;
        // A zero length keeps looking for another.
        if (duration <= 0)
            return;
        m_durationMillis = duration;
        m_percent = 0;
        post(1, 0);
    }
    bool moved = false;
    long long time = 0;
    size_t rest = 0;
    while (at < line.size() && vqFindTranscodeTime(line.substr(at), &time, &rest)) {
        at += rest - 1;  // the space that ends one time may begin the next
        // With a duration of 20000 ms, a time of 5000 gives 25. A time of 20000 gives 100 but is
        // held at 99, since only the final status may say that the transfer is complete. An
        // earlier time than before leaves the percent where it was.
        const long long percent = time * 100 / m_durationMillis;
        m_percent = static_cast<int>(std::min<long long>(std::max<long long>(m_percent, percent), 99));
        moved = true;
    }
    // One post for a line, however many times it held, and also when the percent stayed the same.
    if (moved)
        post(1, m_percent);
}

namespace {

// The running transfers: their threads, joined at program exit, and their transcoders, ended first.
class Transfers {
public:
    static Transfers& Instance() {
        // Allocated and never deleted, so that threads and exit handlers can still use it while
        // statics are destroyed. Exit handlers run in reverse order of registration, which is why
        // the constructor fetches m_threads before this handler is registered.
        static Transfers* transfers = [] {
            auto* made = new Transfers();
            // Runs before its threads' own join at exit, so that no exit waits for a transcode to end.
            std::atexit([] { Instance().JoinAll(); });
            return made;
        }();
        return *transfers;
    }

    void Start(std::vector<std::string> arguments, const std::string& program, int requestId) {
        auto process = std::make_shared<vqTranscoderProcess>();
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // Entries of ended transfers are dropped here, so the list does not grow with each
            // transfer made.
            m_processes.remove_if([](const std::weak_ptr<vqTranscoderProcess>& p) { return p.expired(); });
            m_processes.push_back(process);
        }
        m_threads.Start([process, arguments = std::move(arguments), program, requestId]() mutable {
            Run(*process, arguments, program, requestId);
            // Gives up the last strong reference as soon as the run is over, which closes the
            // pipes and lets the list entry expire even if the closure itself lives on.
            process.reset();
        });
    }

    void JoinAll() {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            for (const std::weak_ptr<vqTranscoderProcess>& p : m_processes)
                if (std::shared_ptr<vqTranscoderProcess> running = p.lock())
                    running->Terminate();
            m_processes.clear();
        }
        // Joined outside the lock, so a long wait for the threads does not block a Start on
        // m_mutex.
        m_threads.JoinAll();
    }

private:
    Transfers() : m_threads(vqJoinedThreads::JoinedAtExit()) {}

    static void Run(vqTranscoderProcess& process, const std::vector<std::string>& arguments,
                    const std::string& program, int requestId) {
        auto post = [requestId](int status, int value) {
            GetReturnBufServices().PostReturnBuf(vqVideoTransfer::kReturnType, requestId, status, value, 0,
                                                 nullptr);
        };
        vqTransferProgress progress;
        // Both outputs feed the same parser; ReadToEnd calls it on this one thread, so progress
        // needs no lock.
        auto feed = [&](const std::string& line) { progress.Feed(line, post); };
        const bool started = process.Start(program, arguments);
        // Its messages are where the duration and the times are; a failed transcode is no finished one.
        const bool finished = started && process.ReadToEnd(feed, feed);
        post(finished ? 0 : 2, 0);
    }

    vqJoinedThreads& m_threads;
    std::mutex m_mutex;
    std::list<std::weak_ptr<vqTranscoderProcess>> m_processes;
};

}  // namespace

bool vqVideoTransfer::Start(const std::string& sourcePath, const std::string& commandLine, int requestId) {
    std::vector<std::string> words = vqSplitTranscodeCommand(commandLine);
    if (!words.empty() && vqIsTranscoderProgramName(words.front()))
        words.erase(words.begin());
    return Start(sourcePath, words, requestId);
}

bool vqVideoTransfer::Start(const std::string& /*sourcePath*/, const std::vector<std::string>& arguments,
                            int requestId) {
    // Looked up before a thread exists: on false nothing is posted, so the caller has to tell the
    // user itself.
    const std::string program = TranscoderProgram();
    if (program.empty())
        return false;
    Transfers::Instance().Start(arguments, program, requestId);
    return true;
}

void vqVideoTransfer::JoinAll() {
    Transfers::Instance().JoinAll();
}
