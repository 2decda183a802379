#pragma once

#include "features/media/PlayerState.h"
#include "platform/win/ff/FFVideo.h"

#include <memory>
#include <string>

// The stream player behind ff::FFVideo: each Open makes a new ff::PlayerState, and Close hands it to a
// thread that closes and frees it, so a caller on the UI thread never waits for the decoders to stop.
// Without a state it answers as a closed player. The caller's volume, mono choice and values stay with the
// player from one opening to the next.
class vqFFVideoPlayer : public ff::FFVideo {
public:
    using Clock = ff::PlayerState::Clock;
    // stallSeconds: how long a network stream may send nothing before it counts as failed; mixer: where
    // the sound goes (the process's mixer when null), which outlives the states handed over.
    explicit vqFFVideoPlayer(Clock clock = nullptr, double stallSeconds = 15,
                             ff::AudioMixer* mixer = nullptr);
    ~vqFFVideoPlayer() override;
    vqFFVideoPlayer(const vqFFVideoPlayer&) = delete;
    vqFFVideoPlayer& operator=(const vqFFVideoPlayer&) = delete;

    bool Open(const std::string& urlOrPath) override;
    void Close() override;
    double GetPosition() override;
    double GetDuration() override;
    void Seek(double seconds) override;
    void Pause() override;
    void Resume() override;
    bool IsOpened() override;
    bool IsPlaying() override;
    bool IsSeeking() override;
    bool IsAtEnd() override;
    bool HasError() override;
    int GetQueuedPackets() override;
    bool SetBufferTime(double seconds) override;
    // The two values of a live stream's caller; the player never reads them.
    void SetUserValues(int a, int b) override;
    void SetMostShown(int width, int height, int perSecond) override;
    bool FetchVideoFrame(vqVideoFrame* frame) override;
    void SetVolume(float volume) override;
    float GetVolume() override;
    std::string GetUrl() override;
    bool IsPaused() override;
    bool SetMonoOutput(bool mono) override;
    int GetVideoWidth() override;
    int GetVideoHeight() override;
    void DiscardState() override;
    int GetErrorCode();
    std::string GetErrorMessage();

    static std::string AllowedProtocols(const std::string& urlOrPath) {
        return ff::PlayerState::AllowedProtocols(urlOrPath);
    }
    static void SetRealtimeQueueLimit(size_t bytes) { ff::PlayerState::SetRealtimeQueueLimit(bytes); }
    static void SetMasterClock(ff::MasterClock choice) { ff::PlayerState::SetMasterClock(choice); }
    static std::string AddressForLog(const std::string& url) { return ff::PlayerState::AddressForLog(url); }

    // Waits until every state handed over has closed (at program exit, and in tests before what a
    // state's threads still use goes away: the clock, the log).
    static void JoinClosing();

private:
    ff::PlayerState& State() { return m_state ? *m_state : m_closed; }

    Clock m_clock;
    double m_stallSeconds;
    ff::AudioMixer* m_mixer;
    std::unique_ptr<ff::PlayerState> m_state;
    // Never opened: what a player without a state answers.
    ff::PlayerState m_closed;
    std::string m_url;
    float m_volume = 1;
    bool m_mono = false;
    int m_userValues[2] = {};
    ff::PlayerState::MostShown m_mostShown;
};
