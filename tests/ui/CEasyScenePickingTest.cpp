/*
 * Checks how CEasyScene waits for the result of a picker or scanner and hands it to the right
 * callback. The screen registers one request number, then polls the application at a fixed
 * interval until a result with that number can be taken. Tests place results into a fake
 * application and step the engine by whole poll intervals, after which a recording subclass shows
 * what was delivered. The last test covers the share link entry and the fetching of page
 * information, which use dialogs instead of polling.
 */
#include "ui/scene/CEasyScene.h"

#include "engine/core/CCScene.h"
#include "testing/FakePickPeers.h"
#include "testing/RecordingDialogs.h"
#include "testing/ScopedService.h"
#include "tests/ui/UiTestScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using PickApp = vqtest::FakePickApp;

class PickingScreen : public CEasyScene {
public:
    CREATE_FUNC(PickingScreen);
    bool OnScanResult(int requestId, const char* text) override {
        scans.push_back(std::to_string(requestId) + ":" + (text ? text : "(null)"));
        // Recording comes first, so a scan is logged either way. When keepsScans is set, the base
        // class is not called and the text is not opened as a link.
        return keepsScans || CEasyScene::OnScanResult(requestId, text);
    }
    void OnReturnCode(int status) override { statuses.push_back(status); }
    void OnReturnVideoFile(const char* path) override { videos.emplace_back(path); }
    std::vector<std::string> scans, videos;
    std::vector<int> statuses;
    bool keepsScans = false;
};

class ScreenPicking : public UiSceneTest {
protected:
    void SetUp() override {
        UiSceneTest::SetUp();
        cocos2d::CCScene* own = cocos2d::CCScene::create();
        screen = PickingScreen::create();
        own->addChild(screen);
        // The screen must belong to the running scene, because cocos2d holds back the timers of
        // nodes that are not running and no poll would take place.
        harness.director().pushScene(own);
        harness.step();
    }
    // Steps the engine by whole polls.
    void Polls(int count) {
        // Every step lasts one full interval, so it can bring at most the next poll due.
        for (int i = 0; i < count; ++i)
            harness.step(CEasyScene::kPickPollSeconds);
    }

    PickApp app;
    vqtest::FakeScreenPeers peers;
    PickingScreen* screen = nullptr;
};

TEST_F(ScreenPicking, AResultIsPolledForUntilItComesAndASecondRequestIsNotAwaited) {
    // Only positive request numbers are accepted; 5 works below, while 0 also serves as the value
    // for nothing pending.
    EXPECT_FALSE(screen->WaitForPickResult(0));
    EXPECT_FALSE(screen->WaitForPickResult(-2));
    ASSERT_TRUE(screen->WaitForPickResult(5));
    EXPECT_FALSE(screen->WaitForPickResult(6)) << "one request at a time";
    Polls(3);
    // Three intervals are asked to give just two polls, as the first step may do no more than
    // start the timer.
    EXPECT_GE(app.takes, 2);
    EXPECT_EQ(screen->GetPendingRequestId(), 5);

    // A result for request 6 arrives while 5 is pending. It must be left with the application, not
    // delivered and not thrown away.
    app.Arrive(31, 6, 9, nullptr);
    Polls(2);
    EXPECT_TRUE(screen->statuses.empty()) << "another request's result is not this one's";
    app.Arrive(31, 5, 4, nullptr);
    Polls(1);
    EXPECT_EQ(screen->statuses, std::vector<int>{4});
    EXPECT_EQ(screen->GetPendingRequestId(), 0);
    const int takes = app.takes;
    Polls(3);
    EXPECT_EQ(app.takes, takes) << "polling stops with the result";
    // Waiting for 6 now picks up the result that was left earlier, which is why status 9 follows 4
    // without a new arrival.
    EXPECT_TRUE(screen->WaitForPickResult(6));
    Polls(1);
    EXPECT_EQ(screen->statuses, (std::vector<int>{4, 9}));
}

// Each stage can end the path. If the application takes the text, the screen does not see it; if
// the screen keeps it, no link is opened. A null text skips the application but still reaches the
// screen, so the screen's handler must cope with null.
TEST_F(ScreenPicking, AScannedTextGoesToTheApplicationThenTheScreenThenOpensAsALink) {
    struct Case {
        const char* text;
        bool appTakes;
        bool screenKeeps;
        std::vector<std::string> handled;
        std::vector<std::string> scans;
        std::vector<std::string> opened;
    };
    const Case cases[] = {
        {"https://x.test/a", false, false, {"https://x.test/a"}, {"7:https://x.test/a"}, {"https://x.test/a"}},
        {"https://x.test/a", true, false, {"https://x.test/a"}, {}, {}},
        {"code-1", false, true, {"code-1"}, {"7:code-1"}, {}},
        {nullptr, false, false, {}, {"7:(null)"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(null)");
        // The recorders are shared by all cases, so they are emptied before each one.
        app.handled.clear();
        app.opened.clear();
        screen->scans.clear();
        app.takesScans = c.appTakes;
        screen->keepsScans = c.screenKeeps;
        ASSERT_TRUE(screen->WaitForPickResult(7));
        app.Arrive(8, 7, 0, c.text);
        Polls(1);
        EXPECT_EQ(app.handled, c.handled);
        EXPECT_EQ(screen->scans, c.scans);
        EXPECT_EQ(app.opened, c.opened);
        // The request is over whoever took the text, which lets the next case wait for number 7
        // again.
        EXPECT_EQ(screen->GetPendingRequestId(), 0);
    }
}

TEST_F(ScreenPicking, AVideoWithoutAPathDeliversNothing) {
    for (int kind : {7, 13}) {
        ASSERT_TRUE(screen->WaitForPickResult(3));
        app.Arrive(kind, 3, 0, nullptr);
        Polls(1);
        // Waiting again succeeds only if the result without a path ended the first request. Both
        // kinds run through this, so two paths are expected in all.
        ASSERT_TRUE(screen->WaitForPickResult(3));
        app.Arrive(kind, 3, 0, "/tmp/v.mp4");
        Polls(1);
    }
    EXPECT_EQ(screen->videos, (std::vector<std::string>{"/tmp/v.mp4", "/tmp/v.mp4"}));
}

TEST_F(ScreenPicking, TheShareLinkEntryOnlyExplainsHowALinkIsShared) {
    vqtest::RecordingDialogs dialogs;
    vqtest::ScopedService<vqDialogServices> registered(dialogs);
    // The start of a touch is not taken; only its end shows the prompt.
    EXPECT_FALSE(screen->OnShareLinkClicked(nullptr, cocos2d::ui::TOUCH_EVENT_BEGAN));
    EXPECT_TRUE(screen->OnShareLinkClicked(nullptr, cocos2d::ui::TOUCH_EVENT_ENDED));
    EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{"@msg_char_sharelinkprompt"});
    EXPECT_FALSE(screen->FetchWebPageInfo("")) << "nothing to capture";
    EXPECT_FALSE(screen->FetchWebPageInfo("https://x.test/")) << "no client for outside pages";
    // Both refused fetches must return before any waiting display is shown, as nothing would come
    // to close it.
    EXPECT_EQ(dialogs.waitingShows, 0);
}

}  // namespace
