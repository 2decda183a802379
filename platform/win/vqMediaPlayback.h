#pragma once

#include "platform/win/ff/FFVideo.h"

#include <functional>
#include <memory>
#include <string>

namespace cocos2d {
class CCNode;
}
class CPlatformInterface;
class vqMediaTicker;

// The one process-wide media player: a main stream and an optional accompaniment that loops in step with
// it and fades out over the main stream's last five seconds. A new PlayMedia replaces the owner. All calls
// come on the UI thread; the players decode on their own threads. Times are in seconds unless named ms.
class vqMediaPlayback {
public:
    using PlayerFactory = std::function<std::unique_ptr<ff::FFVideo>()>;
    // The busy flag is the platform's; players come from the media tools unless a factory is given.
    explicit vqMediaPlayback(CPlatformInterface& busy, PlayerFactory makePlayer = nullptr);
    ~vqMediaPlayback();
    vqMediaPlayback(const vqMediaPlayback&) = delete;
    vqMediaPlayback& operator=(const vqMediaPlayback&) = delete;

    // The accompaniment is a resource reference (empty for none); a negative volume plays it at 0.2.
    bool PlayMedia(cocos2d::CCNode* owner, const std::string& url, float start, float end,
                   const std::string& accompaniment, float volume);
    void StopMedia();
    // Every frame while something plays.
    void UpdateMedia(float dt);
    void ToggleMediaPause();
    void SeekMedia(int ms);
    // The pending start counts as the position until it has been applied.
    int GetMediaPosition(bool* atStart);
    void SetMediaVolume(float volume);
    void SetAccompanimentVolume(float volume);

    cocos2d::CCNode* GetMediaOwner() const { return m_owner; }
    bool IsMediaOwner(cocos2d::CCNode* owner) const { return owner == m_owner; }
    bool IsMediaOpen(const char* url);
    bool IsMediaPlaying(const char* url);
    bool IsMediaPaused();
    bool IsMediaSeeking();
    bool IsMediaAtEnd();
    bool HasMediaError();

    // The file's duration in ms as its container tells; 0 when it cannot be read. Plays nothing.
    static int GetMediaDuration(const std::string& path);

private:
    void CloseAll();
    void Schedule();
    void Unschedule();
    bool Usable(ff::FFVideo* player);
    void StepAccompaniment(double position);

    CPlatformInterface& m_busy;
    PlayerFactory m_makePlayer;
    std::unique_ptr<ff::FFVideo> m_main;
    std::unique_ptr<ff::FFVideo> m_accompaniment;
    cocos2d::CCNode* m_owner = nullptr;
    float m_pendingStart = 0;
    float m_end = 0;
    float m_mainVolume = 1;
    float m_accompanimentVolume = 1;
    bool m_restorePause = false;
    bool m_scheduled = false;
    vqMediaTicker* m_ticker;
};
