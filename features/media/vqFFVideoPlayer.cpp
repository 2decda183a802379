/*
 * Forwards the player interface to the current ff::PlayerState, or to m_closed while there is
 * none, so the forwarding methods need no null check. Open and Close replace or give up the
 * current state. Volume, mono choice and the most to be shown are kept in members, because each
 * opening starts from a fresh state that knows none of them.
 */
#include "features/media/vqFFVideoPlayer.h"

#include "features/media/vqJoinedThreads.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace {

// The threads closing states handed over by their players.
vqJoinedThreads& ClosingThreads() {
    // One list shared by all players, so a closing thread does not depend on the player that
    // started it.
    static vqJoinedThreads& threads = vqJoinedThreads::JoinedAtExit();
    return threads;
}

}  // namespace

// m_closed reads m_clock and not the parameter, which has been moved from by then. This relies on
// the class declaring m_clock and m_stallSeconds before m_closed.
vqFFVideoPlayer::vqFFVideoPlayer(Clock clock, double stallSeconds, ff::AudioMixer* mixer)
    : m_clock(std::move(clock)),
      m_stallSeconds(stallSeconds),
      m_mixer(mixer),
      m_closed(m_clock, m_stallSeconds, mixer) {}

vqFFVideoPlayer::~vqFFVideoPlayer() {
    Close();
}

void vqFFVideoPlayer::JoinClosing() {
    ClosingThreads().JoinAll();
}

bool vqFFVideoPlayer::Open(const std::string& urlOrPath) {
    Close();
    m_url = urlOrPath;
    m_state = std::make_unique<ff::PlayerState>(m_clock, m_stallSeconds, m_mixer);
    // The kept settings go in before the state opens, so it never starts with its own defaults.
    m_state->SetVolume(m_volume);
    m_state->SetMonoOutput(m_mono);
    m_state->SetMostShown(m_mostShown);
    // A state that did not open stays, so that its failure can be read.
    return m_state->Open(urlOrPath);
}

void vqFFVideoPlayer::Close() {
    if (!m_state)
        return;
    // Asked on the caller's thread, so the state knows it must end before this returns; the slower
    // Close follows on the closing thread.
    m_state->RequestClose();
    // std::function needs a callable that can be copied, which a captured unique_ptr would
    // prevent. From here m_state is null and State() gives m_closed.
    std::shared_ptr<ff::PlayerState> closing(std::move(m_state));
    ClosingThreads().Start([closing]() mutable {
        closing->Close();
        closing.reset();
    });
}

// Unlike Close, this closes and frees the state on the calling thread, so it is gone on return.
void vqFFVideoPlayer::DiscardState() {
    if (!m_state)
        return;
    m_state->Close();
    m_state.reset();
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

void vqFFVideoPlayer::SetMostShown(int width, int height, int perSecond) {
    // Only stored: a state that is already there keeps its limits, and the next Open passes these
    // on. Negative values become 0.
    m_mostShown = {std::max(width, 0), std::max(height, 0), std::max(perSecond, 0)};
}

bool vqFFVideoPlayer::FetchVideoFrame(vqVideoFrame* frame) {
    return State().FetchVideoFrame(frame);
}

void vqFFVideoPlayer::SetVolume(float volume) {
    // Kept without a state too, for the next Open; 1.5 is stored as 1.
    m_volume = std::clamp(volume, 0.0f, 1.0f);
    State().SetVolume(m_volume);
}

// Once opened the volume is known, also after a close, until the next opening fails.
float vqFFVideoPlayer::GetVolume() {
    if (m_state)
        return m_state->GetVolume();
    // After SetVolume(0.5) this gives 0 before the first Open, and 0.5 once a file was opened and
    // closed.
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

int vqFFVideoPlayer::GetVideoWidth() {
    return State().GetVideoWidth();
}

int vqFFVideoPlayer::GetVideoHeight() {
    return State().GetVideoHeight();
}
