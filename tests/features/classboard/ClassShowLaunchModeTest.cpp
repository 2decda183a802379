#include "app/public/AppLaunchDelegate.h"
#include "app/public/CAppInfo.h"
#include "app/public/CReturnBuf.h"
#include "app/public/CUserLoginInfo.h"
#include "base/vqClock.h"
#include "engine/core/CCEGLView.h"
#include "features/classboard/vqClassBoardRegistration.h"
#include "features/classboard/vqClassShowObject.h"
#include "testing/LaunchModeFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The student client's application object started as a class-display board (launch type 2).
class LaunchModes : public vqtest::LaunchModeFixture {
protected:
    vqClassBoardRegistration classBoard;
};

TEST_F(LaunchModes, BoardTurnsToLandscapeAndOpensItsHomeAfterTheLaunch) {
    CAppInfo* record = CAppInfo::create();
    record->retain();
    std::unique_ptr<CAppInfo, void (*)(CAppInfo*)> home(record, [](CAppInfo* r) { r->release(); });
    shell.apps[1222] = home.get();
    ASSERT_NO_FATAL_FAILURE(start("launchtype=2&landscape=0"));
    EXPECT_TRUE(app->GetWindowShape().IsLandscape());
    EXPECT_EQ(app->GetWindowShape().GetRotateAngle(), 90);
    EXPECT_EQ(platform.angles, (std::vector<int>{90}));
    EXPECT_EQ(harness.view().getFrameSize().width, 1920);
    EXPECT_EQ(harness.view().getFrameSize().height, 1080);
    // The turned window is what is drawn, not the upright one it was made as.
    EXPECT_EQ(harness.director().getWinSize().width, 1920);
    EXPECT_EQ(harness.director().getWinSize().height, 1080);
    ASSERT_NO_FATAL_FAILURE(runLaunch());
    app->RestartLaunch();
    EXPECT_EQ(platform.published, 0);
    // Without a device record the home page of an unbound board (class 0) opens, on the next frame.
    EXPECT_TRUE(shell.uris.empty());
    harness.step();
    EXPECT_EQ(shell.uris, (std::vector<std::string>{"vqshell://vqapp?appid=1222&_reactParam=/homeparam/0/0//0/0//0/1"}));

    // The login again ends the session and signs the board in from its waiting scene.
    app->GetLaunchQuestions().ShowWindowAndLogin();
    ASSERT_EQ(shell.loginsAgain.size(), 1u);
    EXPECT_EQ(shell.loginsAgain[0].loginName, "22298989898");
    EXPECT_EQ(shell.created, (std::vector<int>{2}));  // the kept scene is used again
}

int64_t g_boardNow = 1000;
int64_t boardNow() {
    return g_boardNow;
}

// The idle re-login compares strictly greater on both the time since the last check and the idle
// time; while the home page takes the cards it signs a card user out, never the board's own account.
TEST_F(LaunchModes, AnIdleBoardSignsInAgainOnlyWhenBothTimesAreExceeded) {
    struct Case {
        const char* name;
        int64_t elapsed;
        int idle;
        bool homeShown;
        const char* signedIn;
        bool signsInAgain;
    } cases[] = {
        {"both exceeded", 11, 11, false, nullptr, true},
        {"the check interval only reached", 10, 11, false, nullptr, false},
        {"the idle time only reached", 11, 10, false, nullptr, false},
        {"the home page with the board's account", 1000, 1000, true, "22298989898", false},
        {"the home page with a card user", 11, 11, true, "pupil01", true},
    };
    vq_set_now_source(&boardNow);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shell.loginsAgain.clear();
        g_boardNow = 1000;
        ASSERT_NO_FATAL_FAILURE(start("launchtype=2"));
        auto* board = dynamic_cast<vqClassShowObject*>(mode().GetModeObject());
        ASSERT_NE(board, nullptr);
        if (c.homeShown) {
            CAppInfo* record = CAppInfo::create();
            shell.apps[1222] = record;
            board->OpenBoardHome();
            shell.apps.erase(1222);
            ASSERT_TRUE(board->IsCardRouting());
        }
        if (c.signedIn) {
            auto* user = new CUserLoginInfo();
            user->m_nUserID = 5;
            user->m_strLoginName = c.signedIn;
            app->SetLoginUserInfo(user);
        }
        board->SetStarted(true);
        g_boardNow += c.elapsed;
        platform.idleSeconds = c.idle;
        mode().OnTick(0.016f);
        EXPECT_EQ(shell.loginsAgain.size(), c.signsInAgain ? 1u : 0u);
        stop();
    }
    vq_set_now_source(nullptr);
}

TEST_F(LaunchModes, TheBoardTakesCardReadsOnlyOnceStarted) {
    ASSERT_NO_FATAL_FAILURE(start("launchtype=2"));
    auto* board = dynamic_cast<vqClassShowObject*>(mode().GetModeObject());
    ASSERT_NE(board, nullptr);
    auto read = [&](const std::string& text) {
        CReturnBuf* buf = CReturnBuf::create();
        buf->Set(6000, 0, 0, 0, static_cast<int>(text.size()), text.data());
        return mode().OnReturnBuf(buf);
    };
    EXPECT_TRUE(read("0012"));
    EXPECT_FALSE(board->GetCards().IsPending("0012"));
    board->SetStarted(true);
    EXPECT_TRUE(read("0012"));
    EXPECT_TRUE(board->GetCards().IsPending("0012"));
    CReturnBuf* other = CReturnBuf::create();
    other->Set(4301, 0, 0, 0, 0, nullptr);
    EXPECT_FALSE(mode().OnReturnBuf(other));
    stop();
}

}  // namespace
