#pragma once

#include "engine/core/CCObject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CDownloadTask;
class vqJson;
namespace ff {
class FFVideo;
}

// One sound a page opened with AudioPlayer.open: fetched first when it is not cached, played by the media
// player, the page's pause, resume and seek commands carried out in order, and every step reported to the
// page under the callback of the open call: loading, start, the position ten times a second, pause,
// resume, seek done, the end and errors. UI thread.
class vqJSAudioObject : public cocos2d::CCObject {
public:
    enum Operation { kStart = 0, kSeek = 1, kPause = 2, kResume = 3 };

    vqJSAudioObject();
    ~vqJSAudioObject() override;

    // Always true: every failure reaches the page as a "failed" report.
    bool Open(int64_t browserId, const std::string& resource, const std::string& callback);
    // Back to the state before Open; "closed" goes out when a player was open.
    void Stop();
    void AddCommand(Operation operation, int value = 0);
    void SendPosition();
    void SendDuration();

    // The page's name for the object: unique in the process, never reused.
    const std::string& GetId() const { return m_strId; }
    int64_t GetBrowserId() const { return m_nBrowserId; }
    bool IsStarted() const { return m_bStarted; }
    bool IsPaused() const { return m_bPaused; }
    bool IsPausedBySystem() const { return m_bPausedBySystem; }
    void SetPausedBySystem(bool paused) { m_bPausedBySystem = paused; }

    bool OnDownloadEvent(int state, void* progress, void* task, void* userData);
    void OnTick(float dt);

private:
    struct Command {
        Operation operation;
        int value;
        bool inProgress;
    };

    void StartPlayer(const std::string& path);
    // Carries out the oldest command; true while the tick must stop there.
    bool RunCommand();
    bool Waiting() const;
    void Unschedule();
    void SendStatus(const char* status, int code = 0, const char* message = "success", int position = -1);

    bool m_bPausedBySystem = false;
    std::string m_strResource;
    std::string m_strCallback;
    std::unique_ptr<ff::FFVideo> m_pPlayer;
    int64_t m_nBrowserId = 0;
    bool m_bSeeking = false;
    bool m_bPaused = false;
    bool m_bStarted = false;
    bool m_bTicking = false;
    CDownloadTask* m_pDownload = nullptr;  // retained
    std::vector<Command> m_commands;
    std::string m_strId;
};
