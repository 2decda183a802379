/*
 * Tests the information page of a zone: which rows it shows, which of them react, and where each
 * leads. A test adds the zone with the user's roles, opens the page through the page provider and
 * works its rows by name, firing clicks at the controls inside them. Recording services note what
 * the page asks of the shell, the chat and the comments; the tests for chat rows register their
 * own chat service. Pin, prompt and background are app settings kept under the zone id as text, so
 * the tests read them back by that key.
 */
#include "features/contacts/groups/vqFriendGroupInfoScene.h"

#include "app/public/CGroupInfo.h"
#include "app/public/vqAppSettings.h"
#include "app/public/vqAvatarChooser.h"
#include "app/public/vqChatServices.h"
#include "app/public/vqShellServices.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqPersonInfoServices.h"
#include "features/contacts/person/vqPersonPageProvider.h"
#include "testing/FakeHttpServer.h"
#include "testing/RecordingComments.h"
#include "testing/RecordingShell.h"
#include "testing/ScopedService.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr int kZone = 660001;
constexpr const char* kTexts = R"({"MsgStrings":{"msg_friend_groupnumber_string":"No. %d"}})";

class GroupPage : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, vqtest::SessionUser::teacher(7, "Tom"), kTexts));
        // The scene already running after sign-in; tests that close the page compare against it.
        below = harness.director().getRunningScene();
    }
    // Sets the rights and the name before the page opens, because the rows are worked out from
    // them. The caller gets the zone to change it later behind the page's back.
    CGroupInfo* addZone(int form, int role, int eduRole) {
        CGroupInfo* zone = session.addZone(kZone, form);
        zone->m_nRole = role;
        zone->m_nEduRole = eduRole;
        zone->m_strZoneName = "Readers";
        return zone;
    }
    // Returns null when the provider opens nothing or when the running scene belongs to another
    // type of page.
    vqFriendGroupInfoScene* open() {
        if (!pages.OpenGroupInfo(kZone))
            return nullptr;
        harness.step();
        return dynamic_cast<vqFriendGroupInfoScene*>(harness.director().getRunningScene()->getUserObject());
    }
    // Fires the click at the row's inner "tap" button whether or not the row is active. An inert
    // row must therefore ignore the event itself, which is what the tests of inert rows rely on.
    void tapRow(vqFriendGroupInfoScene* page, const char* row) {
        CLCBase* control = CLCBase::AsControl(page->FindControl(row));
        auto* tap = control ? FindChildAs<CLCButton>(control, "tap") : nullptr;
        ASSERT_NE(tap, nullptr) << row;
        tap->event.Fire(vqEvents::kClicked, tap, nullptr);
        harness.step();
    }
    // Looks the switch up afresh on each call, and the result is null for a row without one.
    CLCCheckButton* switchOf(vqFriendGroupInfoScene* page, const char* row) {
        return FindChildAs<CLCCheckButton>(CLCBase::AsControl(page->FindControl(row)), "checkbox_slide");
    }
    // Joins the matching names in the order of kRows with single spaces, for example
    // "change_avatar group_name_0". The expected strings must follow that order. activeOnly picks
    // the rows that react instead of those that are visible.
    std::string shownRows(vqFriendGroupInfoScene* page, bool activeOnly) {
        std::string rows;
        for (const char* name : vqFriendGroupInfoScene::kRows)
            if (activeOnly ? page->IsRowActive(name) : page->IsRowShown(name))
                rows += std::string(rows.empty() ? "" : " ") + name;
        return rows;
    }

    vqtest::FakeHttpServer server;
    vqtest::RecordingShell shell;
    vqtest::ScopedService<vqShellServices> shellRegistered{shell};
    vqtest::TestAppBase app;
    vqPersonPageProvider pages;
    cocos2d::CCScene* below = nullptr;
};

TEST_F(GroupPage, TheZonesFormAndTheUsersRightsDecideTheRows) {
    // Rows can be visible without reacting, so each case lists both sets. Role 4 in form 301 adds
    // only join_validation to the active rows. Only form 301 shows delete, and it alone lacks
    // teacher_information. In form 201 the teacher alone gets disk_0_1, and the pupil sees disk_0
    // without being able to use it. Form 303 has no group_name row, and form 601 no introduction.
    struct Case {
        const char* what;
        int form;
        int role;
        int eduRole;
        const char* shown;
        const char* active;
    } cases[] = {
        // Without this zone's chat on screen its search and muted list stay inert.
        {"a chat group, a plain member", 301, 0, 16,
         "change_avatar group_name_0 group_name_1 group_introduction all_group_members join_validation "
         "group_name disk_0 "
         "top_chat message_prompt disk disk_1 disk_4 disk_2 disk_3 delete",
         "group_name_1 group_introduction group_name disk_0 disk disk_1 disk_4 disk_3 delete"},
        {"a chat group, its manager", 301, 4, 16,
         "change_avatar group_name_0 group_name_1 group_introduction all_group_members join_validation "
         "group_name disk_0 "
         "top_chat message_prompt disk disk_1 disk_4 disk_2 disk_3 delete",
         "group_name_1 group_introduction join_validation group_name disk_0 disk disk_1 disk_4 disk_3 "
         "delete"},
        {"a class, a teacher", 201, 0, 16,
         "change_avatar group_name_0 group_name_1 group_introduction all_group_members group_name disk_0 "
         "disk_0_1 disk_0_0 "
         "top_chat message_prompt teacher_information disk disk_1 disk_4 disk_2 disk_3",
         "group_name disk_0 disk_0_1 disk disk_1 disk_4 disk_3"},
        {"a class, a role 4096 without its form-320 zone", 201, 0, 4096,
         "change_avatar group_name_0 group_name_1 group_introduction all_group_members group_name disk_0 "
         "disk_0_0 top_chat "
         "message_prompt teacher_information disk disk_1 disk_4 disk_2 disk_3",
         "group_name disk_0 disk disk_1 disk_4 disk_3"},
        {"a class, a pupil", 201, 0, 1,
         "change_avatar group_name_0 group_name_1 group_introduction all_group_members group_name disk_0 "
         "disk_0_0 top_chat "
         "message_prompt teacher_information disk disk_1 disk_4 disk_2 disk_3",
         "group_name disk disk_1 disk_4 disk_3"},
        {"a zone without a code", 303, 0, 16,
         "change_avatar group_name_0 group_name_1 group_introduction all_group_members disk_0 disk_0_0 "
         "top_chat "
         "message_prompt teacher_information disk disk_1 disk_4 disk_2 disk_3",
         "disk_0 disk disk_1 disk_4 disk_3"},
        {"an organisation unit", 601, 0, 16,
         "change_avatar group_name_0 group_name_1 all_group_members group_name disk_0 disk_0_0 top_chat "
         "message_prompt "
         "teacher_information disk disk_1 disk_4 disk_2 disk_3",
         "group_name disk_0 disk disk_1 disk_4 disk_3"},
    };
    for (const Case& c : cases) {
        // Each case starts with its own zone alone, as all cases use the same id and an older zone
        // could be found instead.
        for (CGroupInfo* zone : session.zones)
            zone->release();
        session.zones.clear();
        addZone(c.form, c.role, c.eduRole);
        vqFriendGroupInfoScene* page = open();
        ASSERT_NE(page, nullptr) << c.what;
        EXPECT_EQ(shownRows(page, false), c.shown) << c.what;
        EXPECT_EQ(shownRows(page, true), c.active) << c.what;
        auto* number = dynamic_cast<CLCText*>(page->FindControl("_group_number"));
        ASSERT_NE(number, nullptr);
        EXPECT_EQ(number->text, "No. 660001");
        // The page is popped before the next round releases its zone.
        harness.director().popScene();
        harness.step();
    }
}

TEST_F(GroupPage, ComingBackShowsWhatChangedAndAZoneThatWentClosesThePage) {
    CGroupInfo* zone = addZone(301, 0, 16);
    vqFriendGroupInfoScene* page = open();
    ASSERT_NE(page, nullptr);
    tapRow(page, "group_name_1");
    ASSERT_NE(harness.director().getRunningScene()->getUserObject(), page) << "the name editor";
    // Changed directly in the zone, with no event sent, so the new name can appear only if the
    // page reads the zone again when it comes back on top.
    zone->m_strZoneName = "Writers";
    harness.director().popScene();
    harness.step();
    auto* name = dynamic_cast<CLCText*>(
        CLCBase::AsControl(page->FindControl("group_name_1"))->FindByName("_groupname"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text, "Writers");

    tapRow(page, "group_name");
    // The list is emptied before the release, so it never holds a released zone; the local pointer
    // still reaches it.
    session.zones.clear();
    zone->release();
    harness.director().popScene();
    harness.step();
    ASSERT_FALSE(dialogs.boxes.empty());
    // kTexts has no such entry, so the text shows as its key behind an @.
    EXPECT_EQ(dialogs.boxes.back().text, "@groupinfo_no_exist");
    dialogs.press(vqtest::DialogAnswer::Ok);
    harness.step();
    EXPECT_EQ(harness.director().getRunningScene(), below);
}

// The switches keep the settings of this zone's own chat, not of the chat shown last.
TEST_F(GroupPage, ThePinAndPromptSwitchesAreThoseOfTheZonesOwnChat) {
    addZone(301, 0, 16);
    // "42" stands for another chat. Its ring is set to a known state so that a switch writing
    // under the wrong key would be noticed.
    vqApp::SetRingOn("42", true);
    vqFriendGroupInfoScene* page = open();
    ASSERT_NE(page, nullptr);
    auto toggle = [&](const char* row) {
        return FindChildAs<CLCCheckButton>(CLCBase::AsControl(page->FindControl(row)), "checkbox_slide");
    };
    ASSERT_NE(toggle("top_chat"), nullptr);
    ASSERT_NE(toggle("message_prompt"), nullptr);
    EXPECT_FALSE(toggle("top_chat")->checked);
    EXPECT_TRUE(toggle("message_prompt")->checked) << "the prompt is on when never set";
    for (const char* row : {"top_chat", "message_prompt"}) {
        toggle(row)->event.Fire(vqEvents::kClicked, toggle(row), nullptr);
        harness.step();
    }
    EXPECT_TRUE(toggle("top_chat")->checked);
    EXPECT_FALSE(toggle("message_prompt")->checked);
    // A stick time of 0 means not pinned. The checks cover both keys: 660001 is pinned and silent,
    // and 42 is still unpinned and ringing.
    EXPECT_NE(vqApp::GetSessionStickTime("660001"), 0);
    EXPECT_FALSE(vqApp::IsRingOn("660001"));
    EXPECT_EQ(vqApp::GetSessionStickTime("42"), 0);
    EXPECT_TRUE(vqApp::IsRingOn("42"));
}

TEST_F(GroupPage, TeacherInformationIsTheZonesFlagAloneAndOnlyZonesThatAreNoChatGroupHaveIt) {
    CGroupInfo* zone = addZone(201, 0, 16);
    // The flag starts at 1, so one click has to bring both the zone's field and the switch to off.
    zone->m_nTeacherOnly = 1;
    vqFriendGroupInfoScene* page = open();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(switchOf(page, "teacher_information"), nullptr);
    EXPECT_TRUE(switchOf(page, "teacher_information")->checked);
    switchOf(page, "teacher_information")
        ->event.Fire(vqEvents::kClicked, switchOf(page, "teacher_information"), nullptr);
    harness.step();
    EXPECT_EQ(zone->m_nTeacherOnly, 0);
    EXPECT_FALSE(switchOf(page, "teacher_information")->checked);
    EXPECT_EQ(vqApp::GetSessionStickTime("660001"), 0) << "the chat is not pinned with it";
    harness.director().popScene();
    harness.step();

    // The class is replaced by a chat group with the same flag, to show that the form hides the
    // row and not the flag's value.
    for (CGroupInfo* held : session.zones)
        held->release();
    session.zones.clear();
    addZone(301, 0, 16)->m_nTeacherOnly = 1;
    page = open();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->IsRowShown("teacher_information"));
}

TEST_F(GroupPage, QuittingAsksFirstAndAFailureKeepsThePage) {
    addZone(301, 0, 16);
    // Keeps the zone list read after a successful quit waiting, so the request and the notice can
    // be checked before the page reacts to the list.
    session.holding = true;
    vqFriendGroupInfoScene* page = open();
    ASSERT_NE(page, nullptr);
    cocos2d::CCScene* own = harness.director().getRunningScene();
    server.on("GET", "/rest/chat/signout.ashx", vqtest::jsonReply(R"({"result":7,"msg":"No"})"));
    tapRow(page, "delete");
    // Cancelling the question sends nothing.
    dialogs.press(vqtest::DialogAnswer::Cancel);
    harness.step();
    EXPECT_TRUE(server.requestsTo("/rest/chat/signout.ashx").empty());

    tapRow(page, "delete");
    dialogs.press(vqtest::DialogAnswer::Ok);
    // Three boxes by then: the cancelled question, the confirmed one and the message about the
    // failure. Waiting for fewer would stop before the refusal was shown.
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.IsWaitingBoxShown() && dialogs.boxes.size() >= 3; }));
    EXPECT_EQ(harness.director().getRunningScene(), own);
    EXPECT_TRUE(shell.groupNotices.empty());

    server.on("GET", "/rest/chat/signout.ashx", vqtest::jsonReply(R"({"result":0})"));
    tapRow(page, "delete");
    dialogs.press(vqtest::DialogAnswer::Ok);
    ASSERT_TRUE(harness.stepUntil([&] { return !session.waiting.empty(); }));
    // The refused request is recorded first, so the last one belongs to the successful quit.
    EXPECT_EQ(server.requestsTo("/rest/chat/signout.ashx").back().queryValue("zone_id"), "660001");
    EXPECT_EQ(shell.groupNotices, std::vector<std::string>{"660001 zone 660001 0"});
    // The notice is already out at this point; the answered list then lets the page close and
    // reveals the scene below.
    session.answerAll();
    harness.step();
    EXPECT_EQ(harness.director().getRunningScene(), below);
}

// The chat's pages of a group, as the page opens them; the files page is not there.
class MutedListOpener : public vqChatServices {
public:
    // The page compares this key with its own zone id to decide whether its chat is the one on
    // screen.
    std::string GetCurrentSessionKey() override { return current; }
    bool OpenMutedMembers(int zoneId) override {
        opened.push_back(zoneId);
        return true;
    }
    bool OpenGroupChatSearch(int zoneId) override {
        searched.push_back(zoneId);
        return true;
    }
    // False tells the page that nothing was opened, and it then has to inform the user.
    bool OpenGroupChatFiles(int) override { return false; }
    // Starts as the tested zone's own chat, so the rows that depend on it are active from the
    // first opening.
    std::string current = std::to_string(kZone);
    std::vector<int> opened;
    std::vector<int> searched;
};

TEST_F(GroupPage, AManagerOfAClassOpensItsMutedMembersOthersOnlySeeTheRow) {
    MutedListOpener chat;
    vqtest::ScopedService<vqChatServices> chatRegistered{chat};
    addZone(201, 0, 16);
    vqFriendGroupInfoScene* page = open();
    ASSERT_NE(page, nullptr);
    auto* names = dynamic_cast<CLCText*>(page->FindControl("_jinyan"));
    ASSERT_NE(names, nullptr);
    EXPECT_EQ(names->text, "") << "no members loaded: nobody is named";
    // The class teacher may open the list; the recorded id shows that the page passes on its own
    // zone.
    tapRow(page, "disk_0_0");
    EXPECT_EQ(chat.opened, std::vector<int>{kZone});

    harness.director().popScene();
    harness.step();
    for (CGroupInfo* zone : session.zones)
        zone->release();
    session.zones.clear();
    // The same class with role 1. The row stays visible, but its tap must not add a second entry.
    addZone(201, 0, 1);
    page = open();
    ASSERT_NE(page, nullptr);
    tapRow(page, "disk_0_0");
    EXPECT_EQ(chat.opened.size(), 1u) << "a pupil's tap opens nothing";
}

TEST_F(GroupPage, TheChatRowsReachTheGroupChatsSearchFilesReportAndBackground) {
    MutedListOpener chat;
    vqtest::ScopedService<vqChatServices> chatRegistered{chat};
    vqtest::RecordingComments comments;
    vqtest::ScopedService<vqCommentServices> commentsRegistered{comments};
    addZone(301, 0, 16);
    vqFriendGroupInfoScene* page = open();
    ASSERT_NE(page, nullptr);

    tapRow(page, "disk_2");
    EXPECT_EQ(chat.searched, std::vector<int>{kZone});
    // The page refreshes when it comes back on top, so an empty scene is pushed and popped to let
    // it notice the other chat. Changing the key alone does not give it that occasion.
    chat.current = "7";
    harness.director().pushScene(cocos2d::CCScene::create());
    harness.step();
    harness.director().popScene();
    harness.step();
    tapRow(page, "disk_2");
    EXPECT_EQ(chat.searched.size(), 1u) << "over another chat the search stays inert";
    tapRow(page, "disk_1");
    ASSERT_EQ(dialogs.boxes.size(), 1u) << "the files page is not there: the user is told";
    tapRow(page, "disk_4");
    ASSERT_EQ(comments.reports.size(), 1u);
    EXPECT_EQ(comments.reports[0].owner, page);
    EXPECT_EQ(comments.reports[0].type, 1);
    EXPECT_EQ(comments.reports[0].id, kZone);

    const std::string key = std::to_string(kZone);
    // A picture is stored first, so that restoring has something to remove.
    vqApp::SetChatBackground(key, "/pictures/beach.jpg");
    tapRow(page, "disk_3");
    ASSERT_NE(page->BackgroundMenu(), nullptr);
    // With the menu open, back closes only the menu and the page stays. The row is then tapped
    // again, because the old menu is gone.
    page->keyBackClicked();
    EXPECT_EQ(page->BackgroundMenu(), nullptr) << "back closes the menu first";
    EXPECT_EQ(harness.director().getRunningScene()->getUserObject(), page);
    tapRow(page, "disk_3");
    auto* restore = dynamic_cast<CLCButton*>(page->BackgroundMenu()->FindByName("Button_restore"));
    ASSERT_NE(restore, nullptr);
    // The menu's buttons are driven with the button's own click event, while the rows above use
    // vqEvents::kClicked.
    restore->event.Fire(CLCButton::kEventClicked, nullptr, nullptr);
    EXPECT_EQ(page->BackgroundMenu(), nullptr);
    // An empty path means the chat has no background of its own.
    EXPECT_EQ(vqApp::GetChatBackground(key), "");
    // The background row was the last one used, so the returned file becomes this zone's
    // background, stored under the zone's key.
    page->OnReturnFile("/pictures/forest.jpg", 640, 480);
    EXPECT_EQ(vqApp::GetChatBackground(key), "/pictures/forest.jpg");
}

TEST_F(GroupPage, TheAvatarIsCroppedSquareAndTheBackgroundToThePagesShape) {
    addZone(201, 0, 32);
    vqFriendGroupInfoScene* page = open();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->IsRowActive("change_avatar")) << "the zone's role 32 may change its picture";
    const cocos2d::CCSize size = page->getContentSize();
    cocos2d::CCSize clip;

    // One page crops for both pictures, and the row used last decides the shape. Closing the menu
    // with back does not undo that choice, so the clip now has the page's proportions.
    tapRow(page, "disk_3");
    page->keyBackClicked();
    page->GetClipSize(&clip);
    EXPECT_FLOAT_EQ(clip.width / clip.height, size.width / size.height);
    EXPECT_FLOAT_EQ(page->GetClipAspectRatio(), size.width / size.height);

    tapRow(page, "change_avatar");
    ASSERT_NE(page->AvatarChooser(), nullptr);
    auto* pick = page->AvatarChooser()->GetMenu()->FindByName("Button_4");
    ASSERT_NE(pick, nullptr);
    // Picking an entry closes the chooser and leaves the page set for an avatar crop.
    pick->event.Fire(CLCButton::kEventClicked, nullptr, nullptr);
    EXPECT_EQ(page->AvatarChooser(), nullptr);
    page->GetClipSize(&clip);
    EXPECT_FLOAT_EQ(clip.width, clip.height);
    // The square's side is four fifths of the page width: a page 640 wide gives 512 by 512, and an
    // aspect ratio of 1.
    EXPECT_FLOAT_EQ(clip.width, 0.8f * size.width);
    EXPECT_FLOAT_EQ(page->GetClipAspectRatio(), 1.0f);
}

}  // namespace
