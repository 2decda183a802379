#include "features/media/vqVideoTransfer.h"

#include "features/media/vqTranscodeCommand.h"
#include "features/media/vqTranscodeRunner.h"
#include "features/media/vqTranscoderProcess.h"

#include "ui/drawing/vqReturnBufServices.h"

#include <algorithm>
#include <cstdlib>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

void vqTransferProgress::Feed(const std::string& line, const Post& post) {
    size_t at = 0;
    if (m_durationMillis <= 0) {
        long long duration = 0;
        size_t rest = 0;
        if (!vqFindTranscodeDuration(line, &duration, &rest))
            return;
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
        const long long percent = time * 100 / m_durationMillis;
        m_percent = static_cast<int>(std::min<long long>(std::max<long long>(m_percent, percent), 99));
        moved = true;
    }
    if (moved)
        post(1, m_percent);
}

namespace {

// The running transfers: their threads and transcoders, joined at program exit.
class Transfers {
public:
    static Transfers& Instance() {
        static Transfers* transfers = [] {
            auto* made = new Transfers();
            std::atexit([] { Instance().JoinAll(); });
            return made;
        }();
        return *transfers;
    }

    void Start(std::vector<std::string> arguments, const std::string& program, int requestId) {
        std::lock_guard<std::mutex> lock(m_mutex);
        ReapLocked();
        m_running.emplace_back();
        Running& running = m_running.back();
        running.process = std::make_shared<vqTranscoderProcess>();
        running.done = std::make_shared<std::atomic<bool>>(false);
        running.thread = std::thread(&Transfers::Run, running.process, running.done, std::move(arguments),
                                     program, requestId);
    }

    void JoinAll() {
        std::list<Running> running;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            running.swap(m_running);
        }
        for (Running& r : running) {
            r.process->Terminate();
            r.thread.join();
        }
    }

private:
    struct Running {
        std::thread thread;
        std::shared_ptr<vqTranscoderProcess> process;
        std::shared_ptr<std::atomic<bool>> done;
    };

    static void Run(std::shared_ptr<vqTranscoderProcess> process, std::shared_ptr<std::atomic<bool>> done,
                    std::vector<std::string> arguments, std::string program, int requestId) {
        auto post = [requestId](int status, int value) {
            GetReturnBufServices().PostReturnBuf(vqVideoTransfer::kReturnType, requestId, status, value, 0,
                                                 nullptr);
        };
        vqTransferProgress progress;
        auto feed = [&](const std::string& line) { progress.Feed(line, post); };
        const bool started = process->Start(program, arguments);
        // Its messages are where the duration and the times are; a failed transcode is no finished one.
        const bool finished = started && process->ReadToEnd(feed, feed);
        post(finished ? 0 : 2, 0);
        *done = true;
    }

    void ReapLocked() {
        for (auto it = m_running.begin(); it != m_running.end();) {
            if (*it->done) {
                it->thread.join();
                it = m_running.erase(it);
            } else {
                ++it;
            }
        }
    }

    std::mutex m_mutex;
    std::list<Running> m_running;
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
    const std::string program = TranscoderProgram();
    if (program.empty())
        return false;
    Transfers::Instance().Start(arguments, program, requestId);
    return true;
}

void vqVideoTransfer::JoinAll() {
    Transfers::Instance().JoinAll();
}
