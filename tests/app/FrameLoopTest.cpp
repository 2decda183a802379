/*
 * Runs the application object through its launch and frames with a clock set by the test, and
 * watches what the frame tick, a pause and a trip to the background set off. LoopApp supplies the
 * launch mode and the time, and recording services take the place of platform, adverts, web views,
 * session and login. Tests call runToFirstScreen when they need a finished launch, then move
 * frames and clock together with runFor. Expected counts leave a little room for the summing of
 * 0.1 s frames.
 */
#include "app/AppDelegateBase.h"
#include "app/public/AppLaunchDelegate.h"
#include "app/public/vqSessionDataServices.h"
#include "app/public/vqUserDatabaseServices.h"
#include "base/vqRollTask.h"
#include "engine/core/CCScheduler.h"
#include "runtime/CGlobalEvent.h"
#include "runtime/CPlatformInterface.h"
#include "testing/AppTestFixture.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqLoginServices.h"
#include "testing/RecordingDialogs.h"
#include "testing/RecordingAds.h"
#include "testing/RecordingLoginServices.h"
#include "testing/RecordingPlatform.h"
#include "testing/RecordingSessionParts.h"
#include "testing/RecordingWebViews.h"
#include "testing/ScopedService.h"
#include "testing/TestAppBase.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <thread>
#include <vector>

namespace {

// The launch mode of these tests: records its tick seconds, pauses and resumes.
class RecordingMode : public AppLaunchDelegate {
public:
    void OnTick(float seconds) override { tickSeconds += seconds; }
    bool HandlesBackground() override { return handlesBackground; }
    bool UsesLaunchAd() override { return usesAds; }
    void OnPause() override { ++pauses; }
    void OnResume() override { ++resumes; }

    float tickSeconds = 0;
    // On by default, so going to the background pauses the client; one test turns it off.
    bool handlesBackground = true;
    bool usesAds = false;
    int pauses = 0;
    int resumes = 0;
};

class LoopApp : public vqtest::TestAppBase {
public:
    // The mode is autoreleased, and the plain pointer kept in mode does not own it: it is good
    // only as long as the application holds the object.
    AppLaunchDelegate* CreateLaunchDelegate(vqJson* options) override {
        auto* created = new RecordingMode();
        created->Init(options);
        created->autorelease();
        mode = created;
        return created;
    }
    // Time moves only when a test changes now, so the expected times can be exact.
    time_t Now() override { return now; }
    void OnTick2() override { tick2Times.push_back(now); }

    RecordingMode* mode = nullptr;
    time_t now = 1700000000;
    std::vector<time_t> tick2Times;
};

class UserDatabase : public vqUserDatabaseServices {
public:
    void FlushChangedTables() override { ++flushes; }
    int flushes = 0;
};

// Counts the global events of the window's state.
class EventCounter : public cocos2d::CCObject {
public:
    // Listens for the two window events, 1060 and 1061. The destructor takes the listeners off
    // again, as the event list would otherwise keep pointing at a destroyed object.
    EventCounter() {
        for (int id : {1060, 1061})
            CGlobalEvent::AddListener(id, 0, this, globalevent_selector(EventCounter::OnEvent), nullptr);
    }
    ~EventCounter() override { CGlobalEvent::RemoveListenersOf(this); }
    void OnEvent(int id, void*, void*, void*) { fired.push_back(id); }
    std::vector<int> fired;
};

class FrameLoop : public vqtest::AppTestFixture {
protected:
    // Frames of 0.1 s for `seconds`, the application's clock following.
    void runFor(int seconds) {
        // Ten frames run before the clock moves on by one second, so they all see the same time.
        for (int i = 0; i < seconds; ++i) {
            harness.advance(1.0f, 0.1f);
            ++app.now;
        }
    }

    vqtest::RecordingPlatform platform;
    vqtest::RecordingAds ads;
    vqtest::RecordingWebViews webViews;
    vqtest::RecordingSessionParts session;
    UserDatabase userDatabase;
    vqtest::RecordingLoginServices loginScenes;
    // Each double is declared above its registration, and the application comes last. It is
    // therefore destroyed first, while the services are still registered.
    vqtest::ScopedService<CPlatformInterface> platformRegistered{platform};
    vqtest::ScopedService<vqAdServices> adsRegistered{ads};
    vqtest::ScopedService<vqWebViewServices> webViewsRegistered{webViews};
    vqtest::ScopedService<vqSessionDataServices> sessionRegistered{session};
    vqtest::ScopedService<vqUserDatabaseServices> userDatabaseRegistered{userDatabase};
    vqtest::ScopedService<vqLoginServices> loginScenesRegistered{loginScenes};
    EventCounter events;
    LoopApp app;
};

TEST_F(FrameLoop, PausingAndResumingAlternateWhateverTheCalls) {
    ASSERT_NO_FATAL_FAILURE(runToFirstScreen(app));
    // A resume without a pause must not reach the mode.
    app.applicationWillResume();
    EXPECT_EQ(app.mode->resumes, 0) << "nothing to resume before a pause";

    // A real pair of connected sockets. The address of the first is registered, which lets the
    // pause close it and set the variable to -1.
    int sockets[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, sockets), 0);
    app.GetSockets().Register(&sockets[0]);
    app.applicationWillPause();
    // The second pause in a row must do nothing: pauses and media stops both stay at 1.
    app.applicationWillPause();
    EXPECT_TRUE(app.IsPaused());
    EXPECT_EQ(app.mode->pauses, 1);
    EXPECT_EQ(platform.mediaStops, 1);
    EXPECT_TRUE(webViews.audioPaused);
    EXPECT_EQ(sockets[0], -1) << "a pause closes the registered sockets";
    // The list holds the address of a local variable, so it is taken out before the test returns.
    // The pause has already closed this end, which leaves the other one to close.
    app.GetSockets().Unregister(&sockets[0]);
    close(sockets[1]);

    app.applicationWillResume();
    app.applicationWillResume();
    EXPECT_FALSE(app.IsPaused());
    EXPECT_EQ(app.mode->resumes, 1);
    EXPECT_FALSE(webViews.audioPaused);
}

TEST_F(FrameLoop, GoingToTheBackgroundBeforeTheLaunchEndsChangesNothing) {
    // The launch has begun, but the first screen is not reached; the test stops short of
    // runToFirstScreen on purpose.
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    ASSERT_FALSE(app.IsLaunchComplete());
    app.applicationDidEnterBackground();
    EXPECT_FALSE(app.IsPaused());
    EXPECT_TRUE(events.fired.empty());
    EXPECT_TRUE(harness.director().getDrawFlag());
    app.applicationWillEnterForeground();
    EXPECT_EQ(app.mode->resumes, 0);
}

TEST_F(FrameLoop, TheBackgroundPausesTheClientAndStopsDrawingUntilItComesBack) {
    ASSERT_NO_FATAL_FAILURE(runToFirstScreen(app));
    // With adverts in use, their service must hear of both changes, which the end of the test
    // checks.
    app.mode->usesAds = true;
    app.SetCurrentApp(42);
    // Moves the clock away from the moment the app came to the front, so that a time stamp left
    // unchanged would show.
    app.now += 30;
    app.applicationDidEnterBackground();
    EXPECT_EQ(events.fired, std::vector<int>{1060});
    EXPECT_TRUE(app.IsPaused());
    EXPECT_FALSE(harness.director().isAnimating());
    EXPECT_FALSE(harness.director().getDrawFlag());
    EXPECT_EQ(app.GetLastActiveTime(), app.now);
    EXPECT_EQ(app.GetFrontAppTime(), app.now) << "time in an app counts up to the background";
    EXPECT_EQ(session.calls.back(), "release areas");

    // Another half minute separates the stamp of the return from that of the background.
    app.now += 30;
    app.applicationWillEnterForeground();
    EXPECT_FALSE(app.IsPaused());
    EXPECT_TRUE(harness.director().isAnimating());
    EXPECT_TRUE(harness.director().getDrawFlag());
    EXPECT_EQ(app.GetLastActiveTime(), app.now);
    EXPECT_EQ(webViews.pageEvents, (std::vector<std::string>{"background", "foreground"}));
    EXPECT_EQ(ads.told, (std::vector<std::string>{"background", "foreground"}));

    app.OnReturnToForegroundScene();
    // The whole list is compared, so each event has come exactly once after the full round trip.
    EXPECT_EQ(events.fired, (std::vector<int>{1060, 1061}));
}

TEST_F(FrameLoop, AModeThatKeepsRunningInTheBackgroundIsLeftAlone) {
    ASSERT_NO_FATAL_FAILURE(runToFirstScreen(app));
    app.mode->handlesBackground = false;
    app.applicationDidEnterBackground();
    EXPECT_FALSE(app.IsPaused());
    EXPECT_TRUE(harness.director().getDrawFlag());
    EXPECT_TRUE(events.fired.empty());
}

TEST_F(FrameLoop, AWebViewOverTheScreenStopsTheEngineDrawing) {
    ASSERT_NO_FATAL_FAILURE(runToFirstScreen(app));
    app.SetInWebView(true);
    EXPECT_FALSE(harness.director().getDrawFlag());
    app.SetInWebView(false);
    EXPECT_TRUE(harness.director().getDrawFlag());
}

TEST_F(FrameLoop, TheLobbyDoesNotCountAsTimeInAnApp) {
    ASSERT_NO_FATAL_FAILURE(runToFirstScreen(app));
    // App 11 is the lobby: 100 seconds later the last active time has moved on, while the front
    // app time stays where it was.
    app.SetCurrentApp(11);
    time_t cameToFront = app.now;
    app.now += 100;
    app.StampActivityTimes();
    EXPECT_EQ(app.GetLastActiveTime(), app.now);
    EXPECT_EQ(app.GetFrontAppTime(), cameToFront);
}

TEST_F(FrameLoop, TheSecondTickRunsEveryFiveSecondsOnceTheClientHasRunAMinute) {
    ASSERT_NO_FATAL_FAILURE(runToFirstScreen(app));
    time_t started = app.now;
    // The first minute must pass, and the next five-second step after it, so nothing may have run
    // after 64 seconds.
    runFor(64);
    EXPECT_TRUE(app.tick2Times.empty());
    runFor(36);
    // About 35 seconds are left for a call every five; six is a cautious lower limit.
    ASSERT_GE(app.tick2Times.size(), 6u);
    EXPECT_GT(app.tick2Times.front() - started, 60);
    for (size_t i = 1; i < app.tick2Times.size(); ++i)
        EXPECT_NEAR(app.tick2Times[i] - app.tick2Times[i - 1], 5, 1);
    // 100 seconds with a flush every five make 20, less one for rounding.
    EXPECT_GE(userDatabase.flushes, 19) << "the user database flushes every 5 s";
}

TEST_F(FrameLoop, TheTickDrivesTheLaunchModeTheAdvertsAndTheRollTasks) {
    class Counted : public vqRollTask {
    public:
        int onRollStep(float) override {
            ++steps;
            return 100;
        }
        int steps = 0;
    };
    auto* task = new Counted();
    task->startRoll();
    ASSERT_NO_FATAL_FAILURE(runToFirstScreen(app));
    // The task was started before the launch, so steps made during the launch are taken off.
    int stepsBefore = task->steps;
    runFor(2);
    EXPECT_NEAR(app.mode->tickSeconds, 2.0f, 0.3f);
    // Two seconds of 0.1 s frames are 20 steps, less one for rounding.
    EXPECT_GE(task->steps - stepsBefore, 19);
    EXPECT_EQ(ads.tickSeconds, 0) << "the normal client shows no launch adverts";
    // Switching the mode on is enough for the next ticks to reach the adverts.
    app.mode->usesAds = true;
    runFor(1);
    EXPECT_NEAR(ads.tickSeconds, 1.0f, 0.2f);
    task->release();
}

TEST_F(FrameLoop, WhileLoggedInTheTickSendsWhatIsDue) {
    ASSERT_NO_FATAL_FAILURE(runToFirstScreen(app));
    // Credentials are wanted from the start, so the missing login alone explains the silence that
    // follows.
    session.needsCredentials = true;
    session.calls.clear();
    runFor(1);
    EXPECT_TRUE(session.calls.empty()) << "nothing of a session without a login";

    auto* user = new CUserLoginInfo();
    user->m_nUserID = 7;
    user->m_nUserRole = 3;
    app.SetLoginUserInfo(user);
    ASSERT_TRUE(app.IsLoggedIn());
    // Cleared once more, so that calls made by the login itself are not counted.
    session.calls.clear();
    // Makes the task messages due now; they must go out once, not at each of the 20 ticks that
    // follow.
    app.SetTaskMessageTime(app.now);
    app.RefreshAppOptions();
    runFor(2);
    auto count = [&](const char* call) { return std::count(session.calls.begin(), session.calls.end(), call); };
    EXPECT_EQ(count("task messages"), 1);
    EXPECT_EQ(count("storage credentials"), 1);
    EXPECT_GE(count("upload notices"), 19) << "queued notices go out at every tick";
    EXPECT_EQ(count("options"), 1);
    // One second past the hour; two frames are then enough for the second refresh.
    app.now += 3601;
    harness.advance(0.2f, 0.1f);
    EXPECT_EQ(count("options"), 2) << "the app options are refreshed every hour";
}

TEST_F(FrameLoop, TheRotationPromptTimesOutAfterItsLastWholeSecond) {
    // The fixture registers no dialogs, so the prompt gets its own here. The registration is
    // declared second and ends before the object it refers to.
    vqtest::RecordingDialogs dialogs;
    vqtest::ScopedService<vqDialogServices> dialogsRegistered(dialogs);
    ASSERT_NO_FATAL_FAILURE(runToFirstScreen(app));
    app.GetWindowShape().SetPendingRotation(90);
    app.GetWindowShape().PromptPendingRotation();
    ASSERT_EQ(app.GetWindowShape().GetRotatePromptSeconds(), 30);
    runFor(30);
    // Half a second beyond the 30 the counter stands at 0, and the client must still run. Only the
    // following second closes it.
    harness.advance(0.5f, 0.1f);
    EXPECT_FALSE(harness.director().hasEnded()) << "0 seconds left is still shown";
    runFor(1);
    EXPECT_TRUE(harness.director().hasEnded()) << "the prompt timed out and the client closes";
    // The pending 90 degrees were not stored. The fallback of -1 tells a stored 0 from a missing
    // entry.
    EXPECT_EQ(readSettings()->getChildInt("landscape", "rotateangle", -1), 0);
}

TEST_F(FrameLoop, ReferencesHandedOverFromAnyThreadAreReleasedAtTheNextTick) {
    ASSERT_NO_FATAL_FAILURE(runToFirstScreen(app));
    auto* object = new cocos2d::CCObject();
    // One reference stays with the test; this second one is handed over.
    object->retain();
    std::thread worker([&] { app.GetDeferredReleases().Add(object); });
    // The worker has finished before the count is read. It is still 2, since handing over neither
    // takes nor drops a reference; the next tick brings it to 1.
    worker.join();
    EXPECT_EQ(object->retainCount(), 2u);
    harness.advance(0.2f, 0.1f);
    EXPECT_EQ(object->retainCount(), 1u);
    object->release();
}

}  // namespace
