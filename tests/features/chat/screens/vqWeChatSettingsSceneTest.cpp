/*
 * Drives the settings page of a one-to-one conversation through the running scene stack and checks
 * what each control changes. The fixture opens a conversation and then its settings on top, so
 * tests go back twice to reach the scene they began from. Recording services take the place of the
 * report pop-up, the storage page, the person page and the contact picker, and keep what the page
 * passes to them. Results are then read from the stored settings, from the screen left after a
 * pop, or from those recorders.
 */
#include "features/chat/screens/vqWeChatSettingsScene.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqAppSettings.h"
#include "app/public/vqCommentServices.h"
#include "base/vqJson.h"
#include "features/chat/screens/vqWeChatDetailScene.h"
#include "features/chat/screens/vqWeChatScene.h"
#include "testing/RecordingContacts.h"
#include "testing/RecordingLoginRoads.h"
#include "testing/RecordingPersonInfo.h"
#include "testing/ScopedService.h"
#include "tests/features/chat/screens/ChatScreenFixture.h"
#include "ui/common/vqSettingsDocumentServices.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/controls/CLCCheckButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The muting test compares its toasts with these exact texts, so a change here has to be made
// there too.
constexpr const char* kTexts =
    R"({"MsgStrings":{"msg_ring_off":"Notifications off.","msg_ring_on":"Notifications on."}})";

// Stands in for the comment block's report pop-up: records what each report names.
class RecordingReports : public vqCommentServices {
public:
    // The owner is kept as a yes or no, since the tests care that one was given and not which node
    // it was.
    cocos2d::CCObject* ShowReportPopup(cocos2d::CCNode* owner, int type, int userId) override {
        reports.push_back({owner != nullptr, type, userId});
        return box;
    }
    struct Report {
        bool owned;
        int type;
        int userId;
        // The defaulted comparison lets a test match the whole list of reports in one check, which
        // also catches an extra one.
        bool operator==(const Report&) const = default;
    };
    std::vector<Report> reports;
    cocos2d::CCObject* box = nullptr;  // retained by the fixture
};

class ChatSettings : public chattest::ChatScreenFixture {
protected:
    static constexpr int kTeacher = 7;
    static constexpr int kOther = 8;
    // The base fixture has to be up before the texts are installed. CCNode::create returns an
    // autoreleased node, so without the retain the box would be gone once the pool is drained.
    void SetUp() override {
        ChatScreenFixture::SetUp();
        installTextTables(kTexts);
        reports.box = cocos2d::CCNode::create();
        reports.box->retain();
    }
    void TearDown() override {
        reports.box->release();
        // Gives back the references that CreateStorageDetailScene took, while the base fixture is
        // still up.
        for (cocos2d::CCObject* held : storage.sessions)
            held->release();
        ChatScreenFixture::TearDown();
    }
    // The conversation with the user and its settings above it.
    vqWeChatSettingsScene* openSettings(int userId) {
        EXPECT_TRUE(vqChatEntry::OpenChatWithUser(userId));
        harness.step();
        tap("Button_group_member_2");
        harness.step();
        return runningScreen<vqWeChatSettingsScene>();
    }
    void back() {
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.step();
    }
    vqWeChatScene* openHome() {
        cocos2d::CCDirector::sharedDirector()->pushScene(vqWeChatScene::scene());
        harness.step();
        return runningScreen<vqWeChatScene>();
    }
    // A control that is missing or of another type reads as unchecked. A false result therefore
    // does not prove that the box exists; a true one does.
    bool checked(const char* name) {
        auto* box = dynamic_cast<CLCCheckButton*>(named(name));
        return box && box->checked;
    }

    // Stands in for the storage page: keeps each session it is given.
    class RecordingStorage : public vqtest::RecordingMySetup {
    public:
        // The session is retained because the tests look at it after this call has returned. The
        // empty scene gives the caller something to push, which the test pops again.
        cocos2d::CCScene* CreateStorageDetailScene(cocos2d::CCObject* session) override {
            if (session)
                session->retain();
            sessions.push_back(session);
            return cocos2d::CCScene::create();
        }
        std::vector<cocos2d::CCObject*> sessions;
    };
    // Each recorder stands before the registration built on it. Members are destroyed in reverse
    // order, so a registration goes before the object it refers to.
    RecordingReports reports;
    vqtest::ScopedService<vqCommentServices> reportsRegistered{reports};
    RecordingStorage storage;
    vqtest::ScopedService<vqMySetupServices> storageRegistered{storage};
    vqtest::RecordingPersonInfo people;
    vqtest::ScopedService<vqPersonInfoServices> peopleRegistered{people};
    vqtest::RecordingContacts contacts;
    vqtest::ScopedService<vqContactsServices> contactsRegistered{contacts};
};

TEST_F(ChatSettings, OnTopPutsTheLaterSessionFirstAndUncheckingGivesBackItsPlace) {
    addToServer("3-7", kTeacher, "Older", kMe);
    addToServer("3-8", kOther, "Newer", kMe);
    ASSERT_TRUE(synced("3-7", 1));
    ASSERT_TRUE(synced("3-8", 1));
    vqWeChatScene* home = openHome();
    ASSERT_NE(home, nullptr);
    ASSERT_EQ(home->shownKeys(), (std::vector<std::string>{"3-8", "3-7"}));
    // The teacher's session is put on top last. Unaided order is 3-8, 3-7, so the expected 3-7,
    // 3-8 can't come about unless the time of ticking decides.
    for (int peer : {kOther, kTeacher}) {
        ASSERT_NE(openSettings(peer), nullptr);
        EXPECT_FALSE(checked("CheckBox_46"));
        tap("CheckBox_46");
        EXPECT_TRUE(checked("CheckBox_46"));
        back();
        back();
    }
    // The same home object must be running again, which means the list has to reorder itself on
    // return and not by being built anew.
    ASSERT_EQ(runningScreen<vqWeChatScene>(), home);
    EXPECT_EQ(home->shownKeys(), (std::vector<std::string>{"3-7", "3-8"})) << "the later put on top first";

    ASSERT_NE(openSettings(kTeacher), nullptr);
    EXPECT_TRUE(checked("CheckBox_46")) << "the setting shows again on entry";
    tap("CheckBox_46");
    // A stick time of 0 stands for a session that is not on top. 3-8 still is, so the list ends as
    // 3-8, 3-7.
    EXPECT_EQ(vqApp::GetSessionStickTime("3-7"), 0);
    back();
    back();
    EXPECT_EQ(home->shownKeys(), (std::vector<std::string>{"3-8", "3-7"}));
}

TEST_F(ChatSettings, MutingNotificationsKeepsToItsSessionAndSaysSo) {
    ASSERT_NE(openSettings(kTeacher), nullptr);
    // The box works the other way round from the stored value: ticked means that the ring is off.
    tap("CheckBox_46_1");
    EXPECT_TRUE(checked("CheckBox_46_1"));
    EXPECT_FALSE(vqApp::IsRingOn("3-7"));
    EXPECT_TRUE(vqApp::IsRingOn("3-8"));
    ASSERT_FALSE(dialogs.toasts.empty());
    EXPECT_EQ(dialogs.toasts.back().text, "Notifications off.");
    tap("CheckBox_46_1");
    EXPECT_TRUE(vqApp::IsRingOn("3-7"));
    EXPECT_EQ(dialogs.toasts.back().text, "Notifications on.");
}

TEST_F(ChatSettings, TheBackgroundMenuSetsTheDefaultOrAPictureTheConversationShows) {
    vqWeChatSettingsScene* settings = openSettings(kTeacher);
    ASSERT_NE(settings, nullptr);
    vqJson* appSettings = GetSettingsDocumentServices().GetSettingsDocument();
    ASSERT_NE(appSettings, nullptr);
    // Starting from 9 makes the change to 0 visible. The screenshot button comes last in the list
    // because it leaves 0 behind, and the buttons before it expect to find 9 still there.
    appSettings->setInt("MultiImageSelect", 9);
    for (const char* button : {"Button_restore", "Button_cancel", "Button_photograph", "Button_screenshot"}) {
        // The control's name has a space after the last underscore, and the lookup needs it
        // exactly so.
        click(CLCBase::AsControl(named("button_set_ background")));
        ASSERT_NE(settings->backgroundMenu(), nullptr) << button;
        tap(button, settings->backgroundMenu());
        EXPECT_EQ(settings->backgroundMenu(), nullptr) << button << " closes the menu";
        if (std::string(button) == "Button_restore") {
            // GetChatBackground also returns an empty text for a session without a picture, as 3-8
            // shows below, so the key is looked up directly to prove that something was stored.
            vqJson* user = vqApp::GetUserSettings();
            ASSERT_NE(user, nullptr);
            EXPECT_GE(user->indexOf("ChatBack3-7", false), 0) << "stored even when none was set";
            EXPECT_EQ(vqApp::GetChatBackground("3-7"), "");
        }
        EXPECT_EQ(appSettings->getInt("MultiImageSelect", -1),
                  std::string(button) == "Button_screenshot" ? 0 : 9)
            << "a picture from disk is picked alone";
    }
    click(CLCBase::AsControl(named("button_set_ background")));
    settings->keyBackClicked();
    EXPECT_EQ(settings->backgroundMenu(), nullptr) << "back closes the menu first";
    EXPECT_EQ(runningScreen<vqWeChatSettingsScene>(), settings);

    // No picture file is written here. The checks compare the path as text, in the setting and in
    // the background node.
    const std::string picture = (harness.home().dataRoot() / "sea.png").string();
    settings->OnReturnFile(picture.c_str(), 10, 10);
    EXPECT_EQ(vqApp::GetChatBackground("3-7"), picture);
    EXPECT_EQ(vqApp::GetChatBackground("3-8"), "");
    back();
    vqWeChatDetailScene* conversation = runningScreen<vqWeChatDetailScene>();
    ASSERT_NE(conversation, nullptr);
    ASSERT_NE(conversation->background(), nullptr);
    EXPECT_EQ(conversation->background()->GetTypeText(), picture);
}

TEST_F(ChatSettings, ReportFilesAndThePersonPageGoWhereTheyBelong) {
    vqWeChatSettingsScene* settings = openSettings(kTeacher);
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->peer(), static_cast<uint32_t>(kTeacher));
    tap("button_report");
    // The report carries 0 as type and as user id, not the peer's 7.
    EXPECT_EQ(reports.reports, (std::vector<RecordingReports::Report>{{true, 0, 0}}));
    // The empty-chat button is hidden and the report button stands at its height, so no gap is
    // left in the column.
    EXPECT_EQ(named("button_report")->getPosition().y, named("button_empty_chat")->getPosition().y);
    EXPECT_FALSE(named("button_empty_chat")->isVisible());

    tap("button_chat_file");
    ASSERT_EQ(storage.sessions.size(), 1u);
    // Both start as the opposite of what is expected, so a call that fills in nothing fails the
    // checks below.
    uint32_t peer = 0;
    bool group = true;
    vqChatEntry::GetChatSessionPeer(dynamic_cast<vqIMSessionItemInfo*>(storage.sessions[0]), &peer, &group);
    EXPECT_EQ(peer, static_cast<uint32_t>(kTeacher));
    EXPECT_FALSE(group);
    back();

    // The press and the release fall on the same point, 10 by 10 inside the panel, converted to
    // world space because touches are given in it.
    harness.touchBegin(named("Panel_120")->convertToWorldSpace(cocos2d::CCPoint(10, 10)));
    harness.touchEnd(named("Panel_120")->convertToWorldSpace(cocos2d::CCPoint(10, 10)));
    harness.step();
    EXPECT_EQ(people.opened, (std::vector<int>{kTeacher}));
}

TEST_F(ChatSettings, PupilsSeeNoGroupChatButton) {
    vqApp::GetLoginUserInfo()->m_nUserType = 1;
    ASSERT_NE(openSettings(kTeacher), nullptr);
    EXPECT_FALSE(named("Button_20")->isVisible());
}

TEST_F(ChatSettings, OnlyStaffSeeTheGroupChatButton) {
    for (const auto& [type, shown] : {std::pair{1, false}, {2, false}, {3, true}}) {
        // The user type is set before the page opens, and the page is left and opened afresh for
        // each type, so each check sees a page built for that type.
        vqApp::GetLoginUserInfo()->m_nUserType = type;
        ASSERT_NE(openSettings(kTeacher), nullptr);
        EXPECT_EQ(named("Button_20")->isVisible(), shown) << "user type " << type;
        back();
        back();
    }
}

TEST_F(ChatSettings, TheGroupMadeWithThePeerOpensInPlaceOfTheSettingsAndTheOldChat) {
    // Remembered before anything is pushed, to compare with what a single pop uncovers at the end.
    cocos2d::CCScene* below = running();
    ASSERT_NE(openSettings(kTeacher), nullptr);
    // The button shows for staff only; its work is the same.
    vqWeChatSettingsScene* settings = runningScreen<vqWeChatSettingsScene>();
    ASSERT_NE(settings, nullptr);
    CLCBase* start = CLCBase::AsControl(named("Button_20"));
    ASSERT_NE(start, nullptr);
    start->setVisible(true);
    click(start);
    EXPECT_EQ(contacts.presetMembers, (std::vector<int>{kTeacher}));
    ASSERT_TRUE(contacts.groupCreated);
    back();  // the picker pops itself before it reports
    // The test plays the picker's part by calling the stored callback with the new group's id.
    contacts.groupCreated(kClass);
    harness.step();
    vqWeChatDetailScene* group = runningScreen<vqWeChatDetailScene>();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->session()->getSessionId(), std::to_string(kClass));
    // One pop has to reach the first scene. Had the settings or the old chat stayed underneath,
    // one of them would be running instead.
    cocos2d::CCDirector::sharedDirector()->popScene();
    harness.step();
    EXPECT_EQ(running(), below);
}

}  // namespace
