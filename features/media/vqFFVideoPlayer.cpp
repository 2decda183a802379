#include "features/media/vqFFVideoPlayer.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <list>
#include <mutex>
#include <thread>
#include <utility>

namespace {

// The threads closing states handed over by their players, joined at program exit.
class ClosingStates {
public:
    static ClosingStates& Instance() {
        static ClosingStates* closing = [] {
            auto* made = new ClosingStates();
            std::atexit([] { Instance().JoinAll(); });
            return made;
        }();
        return *closing;
    }

    void Close(std::unique_ptr<ff::PlayerState> state) {
        std::lock_guard<std::mutex> lock(m_mutex);
        ReapLocked();
        m_closing.emplace_back();
        Closing& closing = m_closing.back();
        closing.done = std::make_shared<std::atomic<bool>>(false);
        closing.thread = std::thread(
            [](std::unique_ptr<ff::PlayerState> closed, std::shared_ptr<std::atomic<bool>> done) {
                closed->Close();
                closed.reset();
                *done = true;
            },
            std::move(state), closing.done);
    }

    void JoinAll() {
        std::list<Closing> closing;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            closing.swap(m_closing);
        }
        for (Closing& c : closing)
            c.thread.join();
    }

private:
    struct Closing {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };

    void ReapLocked() {
        for (auto it = m_closing.begin(); it != m_closing.end();) {
            if (*it->done) {
                it->thread.join();
                it = m_closing.erase(it);
            } else {
                ++it;
            }
        }
    }

    std::mutex m_mutex;
    std::list<Closing> m_closing;
};

}  // namespace

vqFFVideoPlayer::vqFFVideoPlayer(Clock clock, double stallSeconds)
    : m_clock(std::move(clock)), m_stallSeconds(stallSeconds), m_closed(m_clock, m_stallSeconds) {}

vqFFVideoPlayer::~vqFFVideoPlayer() {
    Close();
}

void vqFFVideoPlayer::JoinClosing() {
    ClosingStates::Instance().JoinAll();
}

bool vqFFVideoPlayer::Open(const std::string& urlOrPath) {
    Close();
    m_url = urlOrPath;
    m_state = std::make_unique<ff::PlayerState>(m_clock, m_stallSeconds);
    m_state->SetVolume(m_volume);
    m_state->SetMonoOutput(m_mono);
    // A state that did not open stays, so that its failure can be read.
    return m_state->Open(urlOrPath);
}

void vqFFVideoPlayer::Close() {
    if (m_state)
        ClosingStates::Instance().Close(std::move(m_state));
}

double vqFFVideoPlayer::GetPosition() {
    return State().GetPosition();
}

double vqFFVideoPlayer::GetDuration() {
    return State().GetDuration();
}

void vqFFVideoPlayer::Seek(double seconds) {
    State().Seek(seconds);
}

void vqFFVideoPlayer::Pause() {
    State().Pause();
}

void vqFFVideoPlayer::Resume() {
    State().Resume();
}

bool vqFFVideoPlayer::IsOpened() {
    return State().IsOpened();
}

bool vqFFVideoPlayer::IsPlaying() {
    return State().IsPlaying();
}

bool vqFFVideoPlayer::IsSeeking() {
    return State().IsSeeking();
}

bool vqFFVideoPlayer::IsAtEnd() {
    return State().IsAtEnd();
}

bool vqFFVideoPlayer::HasError() {
    return State().HasError();
}

int vqFFVideoPlayer::GetQueuedPackets() {
    return State().GetQueuedPackets();
}

bool vqFFVideoPlayer::SetBufferTime(double seconds) {
    return State().SetBufferTime(seconds);
}

void vqFFVideoPlayer::SetUserValues(int a, int b) {
    m_userValues[0] = a;
    m_userValues[1] = b;
}

bool vqFFVideoPlayer::FetchVideoFrame(vqVideoFrame* frame) {
    return State().FetchVideoFrame(frame);
}

void vqFFVideoPlayer::SetVolume(float volume) {
    m_volume = std::clamp(volume, 0.0f, 1.0f);
    State().SetVolume(m_volume);
}

// Once opened the volume is known, also after a close, until the next opening fails.
float vqFFVideoPlayer::GetVolume() {
    if (m_state)
        return m_state->GetVolume();
    return m_url.empty() ? 0.0f : m_volume;
}

std::string vqFFVideoPlayer::GetUrl() {
    return m_url;
}

bool vqFFVideoPlayer::IsPaused() {
    return State().IsPaused();
}

bool vqFFVideoPlayer::SetMonoOutput(bool mono) {
    m_mono = mono;
    return State().SetMonoOutput(mono);
}

int vqFFVideoPlayer::GetErrorCode() {
    return State().GetErrorCode();
}

std::string vqFFVideoPlayer::GetErrorMessage() {
    return State().GetErrorMessage();
}
