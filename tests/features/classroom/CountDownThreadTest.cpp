/*
 * Runs CCountDownThread against a clock the test sets by hand, with fake desktop windows and a
 * recording platform for the sounds. StartRun and ReachSecond move the clock and then step the
 * engine until NewsListener has received the news for that second; after that the tests read
 * thread state, cues and the window log. Time moves only when a test changes g_nowMs, so a run of
 * 600 seconds takes no real waiting and its pauses are exact. The clock source and window factory
 * are set before the thread is fetched and removed only after it has stopped.
 */
#include "base/vqJson.h"
#include "features/classroom/countdown/CCountDownThread.h"
#include "features/classroom/keypad/vqKeypadTools.h"
#include "runtime/CGlobalEvent.h"
#include "testing/EngineHarness.h"
#include "testing/RecordingPlatform.h"
#include "testing/ScopedService.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace {

// Atomic because the test sets it while the countdown's worker may be reading it through fakeNow.
std::atomic<int64_t> g_nowMs{0};
int64_t fakeNow() {
    return g_nowMs.load();
}

// What the phones would get: the code and the state record of each piece of countdown news.
struct News {
    int code;
};

// Registers itself on construction and has to unregister before it dies, as the event system holds
// a plain pointer to it. The news code arrives packed in p1 and the state record as a vqJson in
// p2.
class NewsListener : public cocos2d::CCObject {
public:
    NewsListener() {
        CGlobalEvent::AddListener(CCountDownThread::kNewsEvent, 0, this,
                                  globalevent_selector(NewsListener::OnEvent), nullptr);
    }
    ~NewsListener() override { CGlobalEvent::RemoveListenersOf(this); }
    void OnEvent(int, void* p1, void* p2, void*) {
        auto* record = static_cast<vqJson*>(p2);
        news.push_back({static_cast<int>(reinterpret_cast<intptr_t>(p1))});
        std::string text;
        // The record is kept as text, so nothing here depends on how long the sender's object
        // lives.
        record->toString(&text);
        records.push_back(text);
    }
    // ReachSecond empties news but not records, so the two lists match by index only until its
    // first call.
    std::vector<News> news;
    std::vector<std::string> records;
};

// A desktop display that notes what it was asked to show.
struct WindowLog {
    // Holds every mode asked for, failed attempts included, while open counts just the windows
    // that were really made.
    std::vector<int> created;
    std::string text;
    int open = 0;
    bool failCreate = false;
};

class FakeWindow : public CCountDownWindow {
public:
    explicit FakeWindow(WindowLog& log) : m_log(log) {}
    ~FakeWindow() override {
        // m_mode stays 0 when Create fails, so a failed window does not lower a count it never
        // raised.
        if (m_mode)
            --m_log.open;
    }
    bool Create(int mode) override {
        m_log.created.push_back(mode);
        if (m_log.failCreate)
            return false;
        m_mode = mode;
        ++m_log.open;
        return true;
    }
    void SetText(const std::string& text) override { m_log.text = text; }
    int GetMode() const override { return m_mode; }

private:
    WindowLog& m_log;
    int m_mode = 0;
};

class CountDownThreadTest : public ::testing::Test {
protected:
    CountDownThreadTest() {
        // Any start above zero will do, since the tests work with differences from it.
        g_nowMs = 1'000'000;
        CCountDownThread::SetClockSource(&fakeNow);
        CCountDownThread::SetWindowFactory([this] { return std::make_unique<FakeWindow>(windows); });
        thread = CCountDownThread::GetOrCreate();
    }
    ~CountDownThreadTest() override {
        // Stopping comes first: the worker uses the fake clock, and the windows it holds write to
        // the log, which is a member of this fixture.
        EXPECT_TRUE(thread->StopAndWait(30000));
        CCountDownThread::SetWindowFactory(nullptr);
        CCountDownThread::SetClockSource(nullptr);
    }

    // Moves the clock to `elapsed` seconds into the run and waits until the news of that second was handed
    // out.
    void ReachSecond(int64_t startMs, int elapsed) {
        // Old news is dropped before the clock moves, otherwise an earlier second would end the
        // wait at once. With a start of 1,000,000 and 53 elapsed, the clock is set to 1,053,000.
        listener.news.clear();
        g_nowMs = startMs + elapsed * 1000LL;
        ASSERT_TRUE(harness.stepUntil([&] {
            for (const News& news : listener.news) {
                if (news.code == CCountDownThread::kSecondChanged)
                    return true;
            }
            return false;
        })) << "second "
            << elapsed;
    }
    // Starts a run and waits for the worker's first count of it; answers the run's start.
    int64_t StartRun(int total, bool sound, int showPos) {
        // The start is read before Start is called, and later calls to ReachSecond measure from
        // it.
        const int64_t start = g_nowMs;
        thread->Start(total, sound, showPos);
        ReachSecond(start, 0);
        return start;
    }
    // Counts all news since the list was last cleared, so callers pass the current size plus what
    // they expect. This relies on news being handed out during frames and not inside the call that
    // causes it.
    void WaitForNews(size_t count) {
        ASSERT_TRUE(harness.stepUntil([&] { return listener.news.size() >= count; }));
    }

    vqtest::EngineHarness harness;
    vqtest::RecordingPlatform platform;
    // Declared after platform, so it is destroyed first and the service never refers to a dead
    // object.
    vqtest::ScopedService<CPlatformInterface> platformSlot{platform};
    NewsListener listener;
    WindowLog windows;
    CCountDownThread* thread = nullptr;
};

TEST_F(CountDownThreadTest, CuesSoundAShortWhileBeforeTheirMarksWhenTheRunIsLongEnough) {
    struct Case {
        int total;
        std::vector<std::string> cues;
    };
    const Case cases[] = {
        {59, {"ui/teachtool/over.mp3"}},
        {61, {"ui/teachtool/30.mp3", "ui/teachtool/over.mp3"}},
        {600,
         {"ui/teachtool/300.mp3", "ui/teachtool/180.mp3", "ui/teachtool/120.mp3", "ui/teachtool/60.mp3",
          "ui/teachtool/30.mp3", "ui/teachtool/over.mp3"}},
    };
    for (const Case& c : cases) {
        platform.played.clear();
        const int64_t start = StartRun(c.total, true, 0);
        // Each mark with the seconds on either side of it.
        for (int mark : {303, 183, 123, 63, 33, 6}) {
            for (int remaining : {mark + 1, mark, mark - 1}) {
                // Seconds at or above the total are not reached after the start. For 61 seconds,
                // the marks from 303 down to 63 are skipped and 33 is reached 28 seconds in.
                if (remaining < c.total)
                    ReachSecond(start, c.total - remaining);
            }
        }
        // Comparing the full list also catches a cue that plays twice or at a neighbouring second.
        EXPECT_EQ(platform.played, c.cues) << c.total;
    }
}

TEST_F(CountDownThreadTest, CuesStaySilentWithSoundOffAndSoundAgainWhenAStateChangeLandsOnTheirSecond) {
    int64_t start = StartRun(59, false, 0);
    ReachSecond(start, 53);
    EXPECT_EQ(thread->GetRemaining(), 6);
    EXPECT_TRUE(platform.played.empty());

    start = StartRun(59, true, 0);
    ReachSecond(start, 53);
    // The clock stands still at 6 seconds left during the pause and the resume. Reaching that
    // second plays the cue once, and the two state changes together add just one more.
    ASSERT_TRUE(thread->PauseCountDown());
    WaitForNews(listener.news.size() + 1);
    ASSERT_TRUE(thread->ResumeCountDown());
    WaitForNews(listener.news.size() + 1);
    EXPECT_EQ(platform.played, (std::vector<std::string>{"ui/teachtool/over.mp3", "ui/teachtool/over.mp3"}));
}

TEST_F(CountDownThreadTest, APauseKeepsTheRemainingTimeAndOnlyStateChangesThatApplyAreTaken) {
    EXPECT_FALSE(thread->ResumeCountDown());
    const int64_t start = StartRun(100, false, 0);
    ReachSecond(start, 10);
    ASSERT_TRUE(thread->PauseCountDown());
    EXPECT_FALSE(thread->PauseCountDown());
    g_nowMs += 10'000;
    ASSERT_TRUE(thread->ResumeCountDown());
    EXPECT_EQ(thread->GetRemaining(), 90);
    // The run goes on from where it was paused: one more second leaves 89.
    ReachSecond(start + 10'000, 11);
    EXPECT_EQ(thread->GetRemaining(), 89);
    EXPECT_EQ(thread->GetStatus(), CCountDownThread::kRunning);
}

TEST_F(CountDownThreadTest, APausedRecordLoadsToTheSameRemainingTimeAndStatus) {
    const int64_t start = StartRun(300, true, 4);
    ReachSecond(start, 42);
    g_nowMs += 500;
    ASSERT_TRUE(thread->PauseCountDown());
    // Time that passes during the pause must not show in the record: past stays at 42,500
    // milliseconds.
    g_nowMs += 7'000;
    vqJson saved;
    ASSERT_TRUE(thread->SaveState(saved));
    EXPECT_EQ(saved.getInt64("past", -1), 42'500);
    EXPECT_EQ(saved.getInt("showpos", -1), 4);

    ASSERT_TRUE(CCountDownThread::ResetCountDown());
    vqJson reset;
    thread->SaveState(reset);
    EXPECT_EQ(reset.getInt64("past", -1), -1);

    vqKeypadTools tools;
    ASSERT_TRUE(tools.ShowCountdown(saved));
    EXPECT_EQ(thread->GetStatus(), CCountDownThread::kPaused);
    // 42.5 seconds have passed, but only the 42 whole ones are taken off: 300 - 42 = 258.
    EXPECT_EQ(thread->GetRemaining(), 258);
    EXPECT_EQ(thread->GetTotal(), 300);
    EXPECT_TRUE(thread->IsSoundOn());
}

TEST_F(CountDownThreadTest, RecordsOutOfRangeAreClampedAndAPastBeyondTheEndFinishes) {
    struct Case {
        const char* record;
        int status;
        int total;
        int showPos;
    };
    // Status 2 with 15 of 10 seconds gone ends as finished, while status 3 stays paused even with
    // a past far beyond the end. An unknown status gives idle but keeps a valid total and mode,
    // and values of the wrong type count as zero.
    const Case cases[] = {
        {R"({"status":2,"second":10,"past":15000})", CCountDownThread::kFinished, 10, 0},
        {R"({"status":2,"second":-5,"past":-3000,"showpos":9})", CCountDownThread::kFinished, 0, 0},
        {R"({"status":3,"second":99999999,"past":99999999999999,"showpos":-2})", CCountDownThread::kPaused,
         CCountDownThread::kMaxSeconds, 0},
        {R"({"status":17,"second":60,"showpos":5})", CCountDownThread::kIdle, 60, 5},
        {R"({"status":"2","second":[1],"sound":{}})", CCountDownThread::kIdle, 0, 0},
    };
    for (const Case& c : cases) {
        vqJson record;
        ASSERT_TRUE(record.parse(c.record)) << c.record;
        thread->LoadState(record);
        // The status is polled because a run that is already over may be marked finished only in a
        // later frame.
        EXPECT_TRUE(harness.stepUntil([&] { return thread->GetStatus() == c.status; })) << c.record;
        EXPECT_EQ(thread->GetTotal(), c.total) << c.record;
        EXPECT_EQ(thread->GetShowPos(), c.showPos) << c.record;
    }
}

TEST_F(CountDownThreadTest, TheDesktopDisplayFollowsTheModeWhileRunningOrPausedAndGoesAtTheEnd) {
    const int64_t start = StartRun(100, false, 3);
    EXPECT_EQ(windows.created, (std::vector<int>{3}));
    EXPECT_EQ(windows.text, "01:40");

    thread->SetShowPos(5);
    ReachSecond(start, 35);
    EXPECT_EQ(windows.created, (std::vector<int>{3, 5}));
    // One open window after two creations shows that the old one was destroyed when the mode
    // changed.
    EXPECT_EQ(windows.open, 1);
    EXPECT_EQ(windows.text, "01:05");

    thread->PauseCountDown();
    thread->SetShowPos(0);
    // Two pieces are awaited, one for the pause and one for the mode change.
    WaitForNews(listener.news.size() + 2);
    EXPECT_EQ(windows.open, 0);
    thread->SetShowPos(2);
    thread->ResumeCountDown();
    // The clock did not move during the pause, so the original start still holds.
    ReachSecond(start, 100);
    EXPECT_EQ(thread->GetStatus(), CCountDownThread::kFinished);
    EXPECT_EQ(windows.created, (std::vector<int>{3, 5, 2}));
    EXPECT_EQ(windows.open, 0);
}

TEST_F(CountDownThreadTest, AWindowThatCannotBeMadeIsTriedAgainWithTheNextNews) {
    windows.failCreate = true;
    const int64_t start = StartRun(30, false, 1);
    // Starting brings two pieces of news, the state change and second 0, and each makes one
    // attempt.
    EXPECT_EQ(windows.created, (std::vector<int>{1, 1}));
    EXPECT_EQ(windows.open, 0);
    windows.failCreate = false;
    ReachSecond(start, 1);
    EXPECT_EQ(windows.created, (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(windows.open, 1);
    EXPECT_EQ(windows.text, "00:29");
}

TEST_F(CountDownThreadTest, EachPieceOfNewsCarriesTheStateRecordForThePhones) {
    thread->Start(90, true, 2);
    // ReachSecond is avoided here because it would clear the first piece of news, the one being
    // checked.
    WaitForNews(1);
    EXPECT_EQ(listener.news.front().code, CCountDownThread::kStateChanged);
    vqJson record;
    ASSERT_TRUE(record.parse(listener.records.front().c_str()));
    EXPECT_EQ(record.getInt("status", 0), CCountDownThread::kRunning);
    EXPECT_EQ(record.getInt("second", 0), 90);
    EXPECT_EQ(record.getInt("sound", 0), 1);
    EXPECT_EQ(record.getInt("showpos", 0), 2);
    // The clock has not moved since the start, so past is 0; the default of -1 would show a
    // missing field.
    EXPECT_EQ(record.getInt64("past", -1), 0);
}

}  // namespace
