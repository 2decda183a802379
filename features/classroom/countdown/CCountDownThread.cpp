/*
 * Runs a single countdown on a worker thread and passes its news to a global event, the spoken
 * cues and the desktop window. Starting, pausing, resuming, resetting and loading change the
 * fields under the object's lock and post an event after letting it go; the worker posts in the
 * same way when a new whole second begins. OnEvent receives those posts, sends out the state
 * record, then plays a cue if one is due and brings the window up to date. The remaining time is
 * worked out from a start time on the clock, not counted down step by step, so a late worker step
 * loses no time.
 */
#include "features/classroom/countdown/CCountDownThread.h"

#include "base/vqJson.h"
#include "features/classroom/countdown/CCountDownDesktopWindow.h"
#include "engine/core/CCNode.h"
#include "os/MonotonicClock.h"
#include "runtime/CGlobalEvent.h"
#include "runtime/CPlatformInterface.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <utility>

namespace {

CCountDownThread* s_pInstance = nullptr;
// Atomic because the worker reads it through nowMs while another thread may be replacing it.
std::atomic<int64_t (*)()> s_clockSource{nullptr};
std::unique_ptr<CCountDownWindow> makeDesktopWindow() {
    return std::make_unique<CCountDownDesktopWindow>();
}
CCountDownWindow::Factory& windowFactory() {
    static CCountDownWindow::Factory factory = makeDesktopWindow;
    return factory;
}

// The pointer is loaded once, so the test and the call use the same source even if it is replaced
// in between.
int64_t nowMs() {
    const auto source = s_clockSource.load();
    return source ? source() : os::MonotonicClock::milliseconds();
}

// A cue sounds a little before its mark, so that its words end on it.
struct Cue {
    // Compared for equality with the remaining seconds; minTotal is the shortest run that gets the
    // cue.
    int remaining;
    int minTotal;
    const char* file;
};
// A run of 300 seconds gets the cue at 183, since 300 >= 300, but not the one at 303, which needs
// a total of 600. A run of 30 seconds gets only the last cue, at 6.
constexpr Cue kCues[] = {
    {303, 600, "ui/teachtool/300.mp3"}, {183, 300, "ui/teachtool/180.mp3"},
    {123, 180, "ui/teachtool/120.mp3"}, {63, 120, "ui/teachtool/60.mp3"},
    {33, 60, "ui/teachtool/30.mp3"},    {6, 0, "ui/teachtool/over.mp3"},
};

// Minutes are not folded into hours: 3725 gives "62:05", and the longest run, 86400, gives
// "1440:00", which still fits the buffer.
std::string formatRemaining(int remaining) {
    char text[16];
    // LoadState can leave a negative remainder when the record's elapsed time is past the total;
    // it shows as "00:00" until the worker finishes the run.
    const int shown = std::max(remaining, 0);
    std::snprintf(text, sizeof text, "%02d:%02d", shown / 60, shown % 60);
    return text;
}

}  // namespace

CCountDownThread* CCountDownThread::Get() {
    return s_pInstance;
}

CCountDownThread* CCountDownThread::GetOrCreate() {
    if (!s_pInstance) {
        s_pInstance = new CCountDownThread();
        // The thread keeps the only reference for the rest of the program.
        s_pInstance->CThreadObject::Start(true);
    }
    return s_pInstance;
}

bool CCountDownThread::ResetCountDown() {
    CCountDownThread* thread = Get();
    if (!thread)
        return false;
    {
        CAutoLock lock(*thread);
        // Leaving the running state is enough to stop the counting, as CountSecond then returns at
        // once. The worker thread itself goes on and serves the next run.
        thread->m_nStatus = kIdle;
        thread->m_nRemaining = 0;
    }
    thread->PostResult(kStateChanged, nullptr, nullptr, 0);
    return true;
}

void CCountDownThread::SetClockSource(int64_t (*source)()) {
    s_clockSource.store(source);
}

void CCountDownThread::SetWindowFactory(CCountDownWindow::Factory factory) {
    // An empty factory is swapped for the default here, so UpdateWindow can call the stored one
    // without testing it.
    windowFactory() = factory ? std::move(factory) : CCountDownWindow::Factory(makeDesktopWindow);
}

// The node is never shown: it is the owner under which cues are played, and the destructor asks
// for it again. create returns an autoreleased node, hence the retain.
CCountDownThread::CCountDownThread() : m_pSoundOwner(cocos2d::CCNode::create()) {
    m_pSoundOwner->retain();
}

CCountDownThread::~CCountDownThread() {
    // The worker has to end first, because its loop reads the fields and the lock of this object.
    JoinThread();
    if (s_pInstance == this)
        s_pInstance = nullptr;
    // Sound that belongs to another owner plays on. The test needs the node, so it comes before
    // the release.
    if (GetPlatformInterface().IsMediaOwner(m_pSoundOwner))
        GetPlatformInterface().StopMedia();
    m_pSoundOwner->release();
}

// Replaces whatever run there was, in any status. With 0 seconds the worker's next step finds
// nothing left and finishes the run.
bool CCountDownThread::Start(int seconds, bool sound, int showPos) {
    {
        CAutoLock lock(*this);
        m_nTotal = m_nRemaining = std::clamp(seconds, 0, kMaxSeconds);
        m_nStartMs = nowMs();
        m_bSound = sound;
        m_nShowPos = showPos;
        m_nStatus = kRunning;
        // Tells the worker that this is another run, so that it reports second 0 again even if the
        // last run was also at second 0.
        ++m_nRun;
    }
    PostResult(kStateChanged, nullptr, nullptr, 0);
    return true;
}

bool CCountDownThread::PauseCountDown() {
    {
        CAutoLock lock(*this);
        if (m_nStatus != kRunning)
            return false;
        m_nStatus = kPaused;
        // Elapsed time stays frozen at this moment until ResumeCountDown uses the stamp.
        m_nPauseMs = nowMs();
    }
    PostResult(kStateChanged, nullptr, nullptr, 0);
    return true;
}

bool CCountDownThread::ResumeCountDown() {
    {
        CAutoLock lock(*this);
        if (m_nStatus != kPaused)
            return false;
        m_nStatus = kRunning;
        // Moves the start forward by the length of the pause. Started at 1000, paused at 6000 and
        // resumed at 9000, the start becomes 4000, so 5000 ms have passed both before and after.
        // The run number stays, so the second already reported is not reported again.
        m_nStartMs += nowMs() - m_nPauseMs;
    }
    PostResult(kStateChanged, nullptr, nullptr, 0);
    return true;
}

void CCountDownThread::SetShowPos(int showPos) {
    {
        CAutoLock lock(*this);
        m_nShowPos = showPos;
    }
    // The event leads to UpdateWindow, which makes, replaces or drops the window for the new mode;
    // 0 means no window.
    PostResult(kStateChanged, nullptr, nullptr, 0);
}

// Posts nothing: PlayCues reads the flag when the next event arrives.
void CCountDownThread::SetSound(bool on) {
    CAutoLock lock(*this);
    m_bSound = on;
}

bool CCountDownThread::SaveState(vqJson& record) {
    CAutoLock lock(*this);
    record.setInt("status", m_nStatus);
    record.setInt("second", m_nTotal);
    record.setInt("sound", m_bSound ? 1 : 0);
    record.setInt("showpos", m_nShowPos);
    // -1 stands for no elapsed time, so idle and finished records carry no "past". The record
    // holds a duration because a start time on a monotonic clock means nothing on another device.
    int64_t elapsed = -1;
    if (m_nStatus == kRunning)
        elapsed = nowMs() - m_nStartMs;
    else if (m_nStatus == kPaused)
        elapsed = m_nPauseMs - m_nStartMs;
    if (elapsed >= 0)
        record.setInt64("past", elapsed);
    return true;
}

bool CCountDownThread::LoadState(vqJson& record) {
    {
        CAutoLock lock(*this);
        const int status = record.getInt("status", 0);
        // An unknown status becomes idle, and below an unknown display mode becomes 0, no window.
        m_nStatus = status >= kIdle && status <= kFinished ? status : kIdle;
        m_nTotal = std::clamp(record.getInt("second", 0), 0, kMaxSeconds);
        m_bSound = record.getInt("sound", 0) != 0;
        const int showPos = record.getInt("showpos", 0);
        m_nShowPos = showPos >= 0 && showPos <= 5 ? showPos : 0;
        if (m_nStatus == kRunning || m_nStatus == kPaused) {
            // Past the end still finishes at the next step; the bound only keeps the sums in range.
            const int64_t past =
                std::clamp<int64_t>(record.getInt64("past", 0), 0, (kMaxSeconds + 1) * 1000LL);
            const int64_t now = nowMs();
            // With a total of 300 and 12500 ms past, 12 whole seconds are gone and 288 remain; the
            // start is set 12500 ms back so that the worker reaches the same result.
            m_nRemaining = static_cast<int>(m_nTotal - past / 1000);
            m_nStartMs = now - past;
            // For a paused record this makes pause minus start equal to the past time, and a later
            // resume shifts the start only by the time since loading.
            m_nPauseMs = now;
            ++m_nRun;
        } else {
            m_nRemaining = 0;
        }
    }
    PostResult(kStateChanged, nullptr, nullptr, 0);
    return true;
}

int CCountDownThread::GetStatus() {
    CAutoLock lock(*this);
    return m_nStatus;
}

int CCountDownThread::GetTotal() {
    CAutoLock lock(*this);
    return m_nTotal;
}

int CCountDownThread::GetRemaining() {
    CAutoLock lock(*this);
    return m_nRemaining;
}

bool CCountDownThread::IsSoundOn() {
    CAutoLock lock(*this);
    return m_bSound;
}

int CCountDownThread::GetShowPos() {
    CAutoLock lock(*this);
    return m_nShowPos;
}

void CCountDownThread::Run() {
    // Belongs to the worker alone, so it needs no lock of its own.
    Seen seen;
    while (!IsStopRequested()) {
        if (CountSecond(seen))
            PostResult(kSecondChanged, nullptr, nullptr, 0);
        WaitForWork(10);
    }
}

// True at most once for each whole second of a run, however often the worker wakes. If the worker
// is late, the skipped seconds give one event, with the right remainder.
bool CCountDownThread::CountSecond(Seen& seen) {
    CAutoLock lock(*this);
    if (m_nStatus != kRunning)
        return false;
    const int64_t elapsed = (nowMs() - m_nStartMs) / 1000;
    // A new run counts from its own start, even when it reaches the second the last one was at.
    if (elapsed == seen.seconds && m_nRun == seen.run)
        return false;
    seen = {m_nRun, elapsed};
    m_nRemaining = static_cast<int>(m_nTotal - elapsed);
    // The end has no state event of its own: it is told as a passed second whose record already
    // says finished.
    if (m_nRemaining <= 0)
        m_nStatus = kFinished;
    return true;
}

bool CCountDownThread::OnEvent(int id, void*, void*) {
    vqJson state;
    // The record is taken on delivery, so it can be newer than the change that posted the event.
    // It is a local, so listeners must not keep the pointer.
    SaveState(state);
    CGlobalEvent::Fire(kNewsEvent, reinterpret_cast<void*>(static_cast<intptr_t>(id)), &state);
    PlayCues();
    UpdateWindow();
    return true;
}

// Copies what it needs under the lock and calls the platform after letting it go, so the worker is
// not held up by media work.
void CCountDownThread::PlayCues() {
    int remaining = 0;
    int total = 0;
    {
        CAutoLock lock(*this);
        if (m_nStatus != kRunning || !m_bSound || m_nRemaining <= 0)
            return;
        remaining = m_nRemaining;
        total = m_nTotal;
    }
    for (const Cue& cue : kCues) {
        if (remaining == cue.remaining && total >= cue.minTotal)
            GetPlatformInterface().PlayMedia(m_pSoundOwner, cue.file, 0, 0, "", -1);
    }
}

void CCountDownThread::UpdateWindow() {
    int showPos = 0;
    int remaining = 0;
    bool shown = false;
    {
        CAutoLock lock(*this);
        showPos = m_nShowPos;
        remaining = m_nRemaining;
        shown = showPos != 0 && (m_nStatus == kRunning || m_nStatus == kPaused);
    }
    // A window serves one mode for life, so another mode means dropping it and making a new one
    // below.
    if (!shown || (m_window && m_window->GetMode() != showPos))
        m_window.reset();
    if (!shown)
        return;
    if (!m_window) {
        m_window = windowFactory()();
        if (!m_window || !m_window->Create(showPos)) {
            m_window.reset();
            return;
        }
    }
    m_window->SetText(formatRemaining(remaining));
}
