#pragma once

#include "features/classroom/countdown/CCountDownWindow.h"
#include "runtime/CThreadObject.h"

#include <cstdint>
#include <memory>

namespace cocos2d {
class CCNode;
}
class vqJson;

// The one countdown of the process. A worker counts the whole seconds of a run; the UI thread hears
// each change as global event 1068 (code 3 the state changed, 4 a second passed, with the state record
// the phones get), plays the spoken cues of the last minutes and keeps the desktop display. Elapsed time
// comes from the monotonic clock, so changing the wall clock during a lesson never moves the countdown.
class CCountDownThread : public CThreadObject {
public:
    enum Status { kIdle = 1, kRunning = 2, kPaused = 3, kFinished = 4 };
    static constexpr int kStateChanged = 3;
    static constexpr int kSecondChanged = 4;
    static constexpr int kNewsEvent = 1068;
    // Longest run a record may ask for.
    static constexpr int kMaxSeconds = 24 * 3600;

    // The countdown, or null before its first use.
    static CCountDownThread* Get();
    // The countdown, made and started on first use.
    static CCountDownThread* GetOrCreate();
    // Back to idle, keeping duration, sound and display mode; false when there is no countdown.
    static bool ResetCountDown();
    // Milliseconds of the clock the runs are measured with; null restores the monotonic clock.
    static void SetClockSource(int64_t (*source)());
    // How desktop windows are made; null restores the real desktop window.
    static void SetWindowFactory(CCountDownWindow::Factory factory);

    ~CCountDownThread() override;

    using CThreadObject::Start;
    bool Start(int seconds, bool sound, int showPos);
    // False unless running.
    bool PauseCountDown();
    // False unless paused.
    bool ResumeCountDown();
    void SetShowPos(int showPos);
    void SetSound(bool on);
    bool SaveState(vqJson& record);
    // The phone's record; out-of-range values are clamped.
    bool LoadState(vqJson& record);

    int GetStatus();
    int GetTotal();
    int GetRemaining();
    bool IsSoundOn();
    int GetShowPos();

    void Run() override;
    bool OnEvent(int id, void* p1, void* p2) override;

private:
    CCountDownThread();
    // The worker's last whole second, and of which run.
    struct Seen {
        int run = -1;
        int64_t seconds = -1;
    };
    // The worker's step: a new whole second of a run, or false.
    bool CountSecond(Seen& seen);
    void PlayCues();
    void UpdateWindow();

    int m_nStatus = kIdle;
    int m_nTotal = 0;
    int m_nRemaining = 0;
    int64_t m_nStartMs = 0;
    int64_t m_nPauseMs = 0;
    bool m_bSound = false;
    int m_nShowPos = 0;
    int m_nRun = 0;
    // UI thread only.
    std::unique_ptr<CCountDownWindow> m_window;
    cocos2d::CCNode* m_pSoundOwner;
};
