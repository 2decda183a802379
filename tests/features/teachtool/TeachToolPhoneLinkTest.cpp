#include "base/vqJson.h"
#include "features/classroom/countdown/CCountDownThread.h"
#include "features/classroom/keypad/vqKeypadTools.h"
#include "features/classroom/relay/CCTListenThread.h"
#include "features/classroom/vqClassroomLink.h"
#include "features/teachtool/menu/CTeachToolMenu.h"
#include "runtime/CGlobalEvent.h"
#include "runtime/vqEventIds.h"
#include "testing/FakeRelayServer.h"
#include "testing/RecordingClassroomTools.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "testing/RecordingNotices.h"
#include "engine/core/CCEGLView.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr int kEduTeacher = 0x10;

// The menu over the real relay link, against a loopback relay named in the settings.
class TeachToolPhoneLink : public vqtest::SignedInScreenFixture {
protected:
    void start(bool withRelay) {
        std::string settings =
            withRelay
                ? "{\"setting\":{\"ClassroomRelay\":\"127.0.0.1:" + std::to_string(relay.port()) + "\"}}"
                : "{}";
        launch(app, settings);
        signIn(app, vqtest::SessionUser::teacher(1001).inClass(601));
        session.findZone(601)->m_nEduRole = kEduTeacher;
        runScene();
        menu = new CTeachToolMenu();
        menu->Init();
    }
    void TearDown() override {
        CCTListenThread* thread = link.GetListenThread();
        if (thread)
            thread->retain();
        if (menu) {
            menu->Close();
            menu->release();
        }
        if (thread) {
            harness.stepUntil([&] { return !thread->IsRunning(); });
            harness.steps(2);
            thread->release();
        }
    }

    vqtest::FakeRelayServer relay;
    vqClassroomLink link;
    vqtest::ScopedService<vqClassroomServices> linkSlot{link};
    vqtest::RecordingClassroomTools tools;
    vqtest::ScopedService<vqClassroomToolServices> toolsSlot{tools};
    vqtest::TestAppBase app;
    CTeachToolMenu* menu = nullptr;
};

TEST_F(TeachToolPhoneLink, ThePhoneSteersTheToolsOfTheSignedInTeachersClass) {
    start(true);
    ASSERT_TRUE(relay.waitForText("\"server_id\":\"server://classtool/1001\"", 1));
    ASSERT_TRUE(relay.announcePhone("phone-a"));
    ASSERT_TRUE(relay.waitForText("\\\"class\\\":601", 1));
    ASSERT_TRUE(relay.sendFromPhone("phone-a", "{\"cmd\":5,\"list\":[7,8]}"));
    ASSERT_TRUE(harness.stepUntil([&] { return !tools.calls.empty(); }));
    EXPECT_EQ(tools.calls, std::vector<std::string>{"random pick 2"});
}

// The countdown with the real classroom tools behind the link.
class CountDownOverPhoneLink : public TeachToolPhoneLink {
protected:
    void TearDown() override {
        if (CCountDownThread* thread = CCountDownThread::Get()) {
            EXPECT_TRUE(thread->StopAndWait(30000));
        }
        TeachToolPhoneLink::TearDown();
    }

    vqKeypadTools countdownTools;
    vqtest::ScopedService<vqClassroomToolServices> countdownSlot{countdownTools};
};

TEST_F(CountDownOverPhoneLink, ThePhonesCountdownRunsOnThePcAndThePcsChangesGoBackToThePhones) {
    start(true);
    ASSERT_TRUE(relay.waitForText("\"server_id\":\"server://classtool/1001\"", 1));
    ASSERT_TRUE(relay.announcePhone("phone-a"));
    ASSERT_TRUE(relay.sendFromPhone(
        "phone-a", "{\"cmd\":7,\"status\":3,\"second\":300,\"sound\":0,\"showpos\":0,\"past\":42500}"));
    ASSERT_TRUE(harness.stepUntil([] {
        CCountDownThread* thread = CCountDownThread::Get();
        return thread && thread->GetStatus() == CCountDownThread::kPaused;
    }));
    EXPECT_EQ(CCountDownThread::Get()->GetRemaining(), 258);
    // The state record the phones get, as code 7.
    auto sentState = [&](int status) {
        for (const std::string& text : relay.sentMessages()) {
            vqJson message;
            if (message.parse(text.c_str()) && message.getInt("cmd", 0) == 7 &&
                message.getInt("status", 0) == status && message.getInt("second", 0) == 300)
                return true;
        }
        return false;
    };
    ASSERT_TRUE(harness.stepUntil([&] { return sentState(CCountDownThread::kPaused); }));

    ASSERT_TRUE(CCountDownThread::Get()->ResumeCountDown());
    EXPECT_TRUE(harness.stepUntil([&] { return sentState(CCountDownThread::kRunning); }));
}

TEST_F(TeachToolPhoneLink, TheLinkStopsAtSignOutAndStartsAgainAtSignIn) {
    start(true);
    ASSERT_TRUE(relay.waitForConnections(1));
    EXPECT_TRUE(link.IsPhoneLinkRunning());
    CGlobalEvent::Fire(vqEvents::kLoggingOut, nullptr, nullptr);
    EXPECT_FALSE(link.IsPhoneLinkRunning()) << "the last teacher's phones no longer steer the PC";
    CGlobalEvent::Fire(vqEvents::kLoggedIn, nullptr, nullptr);
    EXPECT_TRUE(link.IsPhoneLinkRunning());
    ASSERT_TRUE(relay.waitForConnections(2));
}

TEST_F(TeachToolPhoneLink, EachMenuStartTellsWhichClassTheToolsAreFor) {
    vqtest::RecordingNotices notices;
    vqtest::ScopedService<vqNoticeWindowServices> noticesSlot{notices};
    installTextTables("{\"MsgStrings\":{\"ct_cur_class\":\"For %s.\",\"ct_nologin\":\"Sign in.\"}}");
    start(false);
    session.findZone(601)->m_strZoneName = "Class 1";
    // The teaching tools run over the desktop: the hint comes as a desktop notice.
    harness.view().showWindow(false);
    // The fixture's own start came before the class had its name.
    notices.texts.clear();
    auto restart = [&] {
        menu->Close();
        menu->release();
        menu = new CTeachToolMenu();
        menu->Init();
    };
    restart();
    EXPECT_EQ(notices.texts, std::vector<std::string>{"For Class 1."});
    app.Logout(false, false, false);
    restart();
    EXPECT_EQ(notices.texts, (std::vector<std::string>{"For Class 1.", "Sign in."}));
}

TEST_F(TeachToolPhoneLink, WithoutAConfiguredRelayNoLinkStarts) {
    start(false);
    EXPECT_FALSE(link.IsPhoneLinkRunning());
}

}  // namespace
