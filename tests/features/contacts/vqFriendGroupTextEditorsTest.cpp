/*
 * Exercises the editors for a group's name, its introduction and a member's card name, which share
 * one editor type. A test opens an editor above a known scene, replaces the text, presses the
 * upload control and compares the request sent, the zone held in the session and the notices the
 * shell received. A successful save closes the editor, seen as the scene below running again; a
 * refused one leaves it open with its text. The fake server accepts saves unless a test registers
 * another reply.
 */
#include "features/contacts/groups/vqFriendGroupTextEditors.h"

#include "app/public/CGroupInfo.h"
#include "app/public/CGroupUserInfo.h"
#include "app/public/vqShellServices.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "runtime/CGlobalEvent.h"
#include "runtime/vqEventIds.h"
#include "testing/FakeHttpServer.h"
#include "testing/RecordingShell.h"
#include "testing/ScopedService.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kZone = 660001;
constexpr const char* kTexts = R"({"MsgStrings":{"msg_groupinfo_error_space":"Only blanks",
  "msg_groupinfo_error_length":"Too short","msg_groupinfo_username_error_space":"Card only blanks"},
  "RscStrings":{"groupinfo_changename_title":"Member card","groupinfo_tips":"Shown to all"}})";

// Records event 1010 as "zone user".
class MembersEvents : public cocos2d::CCObject {
public:
    MembersEvents() {
        CGlobalEvent::AddListener(vqEvents::kMembersChanged, 0, this, globalevent_selector(MembersEvents::On),
                                  nullptr);
    }
    // The object lives on a test's stack and was registered by pointer, so its listeners have to
    // go before it does.
    ~MembersEvents() override { CGlobalEvent::RemoveListenersOf(this); }
    void On(int, void* p1, void* p2, void*) {
        // The two ids travel as pointer values, not as addresses. Zone 660001 and user 42 come out
        // as "660001 42".
        fired.push_back(std::to_string(reinterpret_cast<intptr_t>(p1)) + " " +
                        std::to_string(reinterpret_cast<intptr_t>(p2)));
    }
    std::vector<std::string> fired;
};

class GroupEditors : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, vqtest::SessionUser::teacher(7, "Tom"), kTexts));
        zone = session.addZone(kZone, 301);
        for (const char* path :
             {"/rest/chat/rename.ashx", "/rest/zone/recomment.ashx", "/rest/userzone/modify_cname.ashx"})
            server.on("POST", path, vqtest::jsonReply(R"({"result":0})"));
        // closed() compares the running scene with this one.
        below = runScene();
    }
    // scene: made after the last frame, before the next drains it.
    vqFriendGroupTextEditor* open(cocos2d::CCScene* scene) {
        EXPECT_NE(scene, nullptr);
        if (!scene)
            return nullptr;
        harness.director().pushScene(scene);
        harness.step();
        return dynamic_cast<vqFriendGroupTextEditor*>(scene->getUserObject());
    }
    // Setting the text is followed by a change event fired by hand, so the editor updates its
    // counter as it would for typed text.
    void type(vqFriendGroupTextEditor* editor, const std::string& text) {
        editor->GetEdit()->SetPlainText(text);
        editor->GetEdit()->event.Fire(CLCEdit::kEventChanged, editor->GetEdit(), nullptr);
    }
    void save(vqFriendGroupTextEditor* editor) {
        CLCBase* button = CLCBase::AsControl(editor->FindControl("upload"));
        ASSERT_NE(button, nullptr);
        button->event.Fire(vqEvents::kClicked, button, nullptr);
        harness.step();
    }
    std::string counter(vqFriendGroupTextEditor* editor) {
        auto* label = dynamic_cast<CLCText*>(editor->FindControl("reciprocal"));
        // A missing label gives a marker text and so a readable mismatch, not a null access.
        return label ? label->text : "<none>";
    }
    // The server's answer takes some frames to arrive, so this steps until the scene below runs
    // again; false means it did not happen while waiting.
    bool closed() {
        return harness.stepUntil([&] { return harness.director().getRunningScene() == below; });
    }

    vqtest::FakeHttpServer server;
    vqtest::RecordingShell shell;
    vqtest::ScopedService<vqShellServices> shellRegistered{shell};
    vqtest::TestAppBase app;
    CGroupInfo* zone = nullptr;
    cocos2d::CCScene* below = nullptr;
};

TEST_F(GroupEditors, TheNameEditorChecksBlanksAndLengthBeforeSending) {
    zone->m_strZoneName = " a ";
    vqFriendGroupTextEditor* editor = open(vqFriendGroupRenameScene::SceneFor(kZone));
    ASSERT_NE(editor, nullptr);
    // The loaded name is shown without its outer blanks, so one character is counted and 15 are
    // left.
    EXPECT_STREQ(editor->GetEdit()->GetText(), "a");
    EXPECT_EQ(counter(editor), "15");
    struct Case {
        const char* typed;
        const char* message;
    } cases[] = {{nullptr, "Too short"}, {"  ", "Only blanks"}, {"\t", "Only blanks"}};
    // The first case types nothing and saves the loaded "a", which is too short. The tab is just
    // as short but reports blanks, so the blank check comes before the length check.
    for (const Case& c : cases) {
        if (c.typed)
            type(editor, c.typed);
        save(editor);
        ASSERT_FALSE(dialogs.boxes.empty());
        EXPECT_EQ(dialogs.boxes.back().text, c.message) << (c.typed ? c.typed : "the first name");
    }
    EXPECT_TRUE(server.requestsTo("/rest/chat/rename.ashx").empty());

    // The leading blank is sent and stored as typed: blanks are cut when a name is loaded into the
    // editor, not when it is saved.
    type(editor, " Readers");
    save(editor);
    ASSERT_TRUE(closed());
    const auto sent = server.requestsTo("/rest/chat/rename.ashx");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].formValue("zone_id"), "660001");
    EXPECT_EQ(sent[0].formValue("zone_name"), " Readers");
    EXPECT_EQ(zone->m_strZoneName, " Readers");
    // Comparing the whole list also proves that the save raised exactly one notice, and that the
    // refused attempts raised none.
    EXPECT_EQ(shell.groupNotices, std::vector<std::string>{"660001 zone 0 0"});
}

TEST_F(GroupEditors, TheIntroductionCountsDownToZeroAndSendsAnEmptyOne) {
    zone->m_strComment = "Old";
    vqFriendGroupTextEditor* editor = open(vqFriendGroupReinfoScene::SceneFor(kZone));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->GetEdit()->maxLength, vqFriendGroupReinfoScene::kMostChars);
    EXPECT_EQ(counter(editor), "97");
    struct Case {
        std::string typed;
        const char* left;
    } cases[] = {{std::string(100, 'x'), "0"}, {std::string(130, 'x'), "0"}, {"读书会", "97"}, {"", "100"}};
    // The counter is 100 less the characters and stops at 0: 130 letters show 0, not -30. The
    // three Chinese characters leave 97, so characters are counted and not their UTF-8 bytes. The
    // last case leaves the edit empty for the save below.
    for (const Case& c : cases) {
        type(editor, c.typed);
        EXPECT_EQ(counter(editor), c.left) << c.typed.size();
    }
    save(editor);
    ASSERT_TRUE(closed());
    const auto sent = server.requestsTo("/rest/zone/recomment.ashx");
    ASSERT_EQ(sent.size(), 1u);
    // An empty introduction is a valid save, so its request must still carry its fields.
    EXPECT_TRUE(sent[0].form.size() >= 2);
    EXPECT_EQ(sent[0].formValue("comment"), "");
    EXPECT_EQ(zone->m_strComment, "");
}

TEST_F(GroupEditors, AnotherMembersCardNameShowsAtOnceWhereverTheMembersAreListed) {
    // Created before the editor, so the event raised by the save is caught.
    MembersEvents events;
    server.on("POST", "/rest/userzone/modify_cname.ashx", vqtest::jsonReply(R"({"result":0})"));
    vqFriendGroupTextEditor* editor = open(vqFriendGroupUserRenameScene::SceneFor(kZone, 42));
    ASSERT_NE(editor, nullptr);
    auto* title = dynamic_cast<CLCText*>(editor->FindControl("top_z"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text, "Member card");
    // This editor shows a fixed hint where the others count the characters left.
    EXPECT_EQ(counter(editor), "Shown to all");

    type(editor, "   ");
    save(editor);
    ASSERT_FALSE(dialogs.boxes.empty());
    EXPECT_EQ(dialogs.boxes.back().text, "Card only blanks");

    type(editor, "Reader Ben");
    save(editor);
    ASSERT_TRUE(closed());
    const auto sent = server.requestsTo("/rest/userzone/modify_cname.ashx");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].formValue("uid"), "42");
    EXPECT_EQ(sent[0].formValue("cname"), "Reader Ben");
    // One event names zone and member, which lets open member lists follow the new name.
    EXPECT_EQ(events.fired, std::vector<std::string>{"660001 42"});
    EXPECT_EQ(shell.groupNotices, std::vector<std::string>{"660001 zone 660001 0"});
}

TEST_F(GroupEditors, ARefusedSaveKeepsTheEditorAndItsText) {
    // Replaces the accepting reply from SetUp for this path, so the save comes back with result 7.
    server.on("POST", "/rest/chat/rename.ashx", vqtest::jsonReply(R"({"result":7,"msg":"No"})"));
    zone->m_strZoneName = "Readers";
    vqFriendGroupTextEditor* editor = open(vqFriendGroupRenameScene::SceneFor(kZone));
    ASSERT_NE(editor, nullptr);
    cocos2d::CCScene* own = harness.director().getRunningScene();
    type(editor, "Writers");
    save(editor);
    // Waits for the message box and for the waiting box to go, since the refusal arrives frames
    // after the click.
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty() && !dialogs.IsWaitingBoxShown(); }));
    EXPECT_EQ(harness.director().getRunningScene(), own);
    EXPECT_STREQ(editor->GetEdit()->GetText(), "Writers");
    // The held name changes after an accepted save and not before, so a refusal leaves nothing to
    // undo.
    EXPECT_EQ(zone->m_strZoneName, "Readers");
    EXPECT_TRUE(shell.groupNotices.empty());
}

}  // namespace
