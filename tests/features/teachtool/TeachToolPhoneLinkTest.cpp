#include "features/classroom/relay/CCTListenThread.h"
#include "features/classroom/vqClassroomLink.h"
#include "features/teachtool/menu/CTeachToolMenu.h"
#include "runtime/CGlobalEvent.h"
#include "runtime/vqEventIds.h"
#include "testing/FakeRelayServer.h"
#include "testing/RecordingClassroomTools.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/widgets/popups/vqNoticeWindowServices.h"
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

class RecordingNotices : public vqNoticeWindowServices {
public:
    bool ShowNotice(const std::string& text, float, cocos2d::ccColor3B) override {
        texts.push_back(text);
        return true;
    }
    std::vector<std::string> texts;
};

TEST_F(TeachToolPhoneLink, EachMenuStartTellsWhichClassTheToolsAreFor) {
    RecordingNotices notices;
    vqtest::ScopedService<vqNoticeWindowServices> noticesSlot{notices};
    installTextTables("{\"MsgStrings\":{\"ct_cur_class\":\"For %s.\",\"ct_nologin\":\"Sign in.\"}}");
    start(false);
    session.findZone(601)->m_strZoneName = "Class 1";
    // The teaching tools run over the desktop: the hint comes as a desktop notice.
    harness.view().showWindow(false);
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
