/*
 * Tests the page of one custom group, its management actions and the card of a member. Two
 * loopback servers answer, one as the platform and one as the login server that sends codes, while
 * recording services take the calls for chat, links and person pages. The helper open pushes the
 * page and waits for the member ids and then the user details, since the rows exist only after
 * both. Tests then act through onMenuItem or widgets found by layout name, and check the request
 * forms, the dialogs and the changed flag. The card tests extend the same fixture and open the
 * card through a member's row.
 */
#include "engine/core/CCDirector.h"
#include "engine/core/CCRetained.h"
#include "engine/core/CCScene.h"
#include "features/schoolmgr/groups/vqCustomGroupCreateScene.h"
#include "features/schoolmgr/groups/vqCustomGroupDetailScene.h"
#include "features/schoolmgr/groups/vqCustomGroupMemberCard.h"
#include "features/schoolmgr/teachers/vqSchoolTeacherDetailView.h"
#include "features/schoolmgr/public/vqUserInfo.h"
#include "testing/FakeHttpServer.h"
#include "testing/RecordingChat.h"
#include "testing/RecordingPersonInfo.h"
#include "testing/RecordingShell.h"
#include "testing/ScopedService.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/vqCodeCountdown.h"
#include "ui/widgets/vqListViewCellNodeData.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using vqtest::jsonReply;

constexpr int kGroup = 7001;
constexpr const char* kMembersPath = "/platform/institutiongroup/getgroupmemberlist";
constexpr const char* kInfosPath = "/platform/userinfo/getuserinfos";
constexpr const char* kRenamePath = "/platform/institutiongroup/setgroupname";
constexpr const char* kRemovePath = "/platform/institutiongroup/delgroupmembers";
constexpr const char* kDismissPath = "/platform/institutiongroup/deleteinstgroup";
constexpr const char* kCodePath = "/api/sendvericode1.ashx";
constexpr const char* kTexts = R"({"RscStrings": {"choolMgr_member_count": "%d people",
  "setup_modify_phoneno_verify_button": "Send code", "reg_seconds2retry": "%d s"},
 "MsgStrings": {"msg_groupinfo_error_empty": "Name it.", "class_mgr_input_verify": "Type the code."}})";

// This reply carries only ids; names and logins come from the second request, to kInfosPath. An
// empty vector gives a group without members.
std::string MembersReply(const std::vector<int>& ids) {
    std::string list;
    for (int id : ids)
        list += (list.empty() ? "" : ",") + std::string(R"({"user_id":)") + std::to_string(id) + "}";
    return R"({"result":0,"data":{"members":[)" + list + "]}}";
}

// Details in another order than the members, one of an id not in the group.
constexpr const char* kInfos = R"({"result":0,"data":{"user_infos":[
  {"id":1003,"name":"Zhao Lan","login_name":"teacher.zhao"},{"id":1002,"name":"Li Ming","login_name":"teacher.li"},
  {"id":1004,"name":"Liu Yu","login_name":"t.liu"},{"id":42,"name":"Stranger","login_name":"x"},
  {"id":1001,"name":"Wang Fang","login_name":"teacher.wang"}]}})";

// teacher.li of school 501 on the page of group 7001, against a loopback platform and login server.
class CustomGroupDetail : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        // The login server's address goes into the settings, so that the request for a code
        // reaches login and not server.
        ASSERT_NO_FATAL_FAILURE(
            launch(app, server, R"({"setting":{"LoginServer":")" + login.baseUrl() + R"("}})"));
        vqtest::SessionUser user = vqtest::SessionUser::teacher(1002, "Li Ming");
        user.loginName = "teacher.li";
        user.inSchool(501);
        signIn(app, user);
        installTextTables(kTexts);
        runScene();
        session.schoolZoneId = 501;
        server.on("POST", kMembersPath, jsonReply(MembersReply({1001, 1002, 1003, 1004})));
        server.on("POST", kInfosPath, jsonReply(kInfos));
        // The three changing actions succeed by default, so the cases below need no replies of
        // their own.
        for (const char* path : {kRenamePath, kRemovePath, kDismissPath})
            server.on("POST", path, jsonReply(R"({"result":0})"));
        login.on("POST", kCodePath, jsonReply(R"({"result":0})"));
    }
    // The flag and the group's name are handed over before the push. Not for a group without
    // members, since this waits for rows.
    vqCustomGroupDetailScene* open() {
        cocos2d::CCScene* scene = vqCustomGroupDetailScene::scene(2, 501, kGroup);
        EXPECT_NE(nullptr, scene);
        if (!scene)
            return nullptr;
        auto* page = dynamic_cast<vqCustomGroupDetailScene*>(scene->getUserObject());
        page->changedFlag = &changed;
        page->groupName = "Grade 3";
        // Counted before the push because a test may open the page several times; an older page's
        // request must not end the wait.
        const size_t asked = server.requestsTo(kInfosPath).size();
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
        EXPECT_TRUE(harness.stepUntil([&] { return server.requestsTo(kInfosPath).size() > asked; }));
        EXPECT_TRUE(harness.stepUntil([&] { return !page->Rows().empty(); }));
        return page;
    }
    // Compares the pointer without following it, so it may be asked about a page that has already
    // been closed.
    bool showing(vqCustomGroupDetailScene* page) {
        return cocos2d::CCDirector::sharedDirector()->getRunningScene()->getUserObject() == page;
    }
    // The rows as "letter count" or the member's name, joined by commas.
    std::string rowsOf(vqCustomGroupDetailScene* page) {
        std::string out;
        for (size_t i = 0; i < page->Rows().size(); ++i) {
            const vqCustomGroupDetailScene::Row& row = page->Rows()[i];
            std::string shown = row.member ? row.member->name : "";
            // A row without a member is the heading of a letter. Its text exists only in the cell,
            // so the cell is built here from the row's index and read: the letter from "zhi" and
            // the count from "rens", as in "L 2 people".
            if (!row.member) {
                cocos2d::CCNode* cell =
                    page->CreateCellNode(vqListViewCellNodeData::createWithId(int64_t(i)));
                shown = text("zhi", cell) + " " + text("rens", cell);
            }
            out += (out.empty() ? "" : ",") + shown;
        }
        return out;
    }
    std::string text(const char* name, cocos2d::CCNode* root) {
        auto* label = dynamic_cast<CLCText*>(named(name, root));
        return label ? label->text : "<none>";
    }
    // Searches within one panel because names recur: "quer" is in both "gaimc" and "jies", and
    // "tiaoz" in both "di" and "di3".
    CLCBase* widget(const char* name, const char* panel, cocos2d::CCNode* page) {
        return dynamic_cast<CLCBase*>(named(name, named(panel, page)));
    }
    // The fields of the latest request to the path, or an empty map when there was none. Should a
    // field occur twice, insert keeps the first.
    std::map<std::string, std::string> lastForm(const vqtest::FakeHttpServer& on, const char* path) {
        std::map<std::string, std::string> fields;
        const auto sent = on.requestsTo(path);
        if (!sent.empty())
            fields.insert(sent.back().form.begin(), sent.back().form.end());
        return fields;
    }
    // Sets the whole selection: members who are not in ids are unticked. Headings have no member
    // and are skipped.
    void tick(vqCustomGroupDetailScene* page, const std::vector<int>& ids) {
        for (const vqCustomGroupDetailScene::Row& row : page->Rows()) {
            if (row.member)
                row.member->selected = std::find(ids.begin(), ids.end(), row.member->userId) != ids.end();
        }
    }

    vqtest::FakeHttpServer server;
    vqtest::FakeHttpServer login;
    vqtest::TestAppBase app;
    vqtest::RecordingShell shell;
    vqtest::ScopedService<vqShellServices> shellRegistered{shell};
    vqtest::RecordingChat chat;
    vqtest::ScopedService<vqChatServices> chatRegistered{chat};
    // Outlives the single page, so a test that opens several pages has to reset it between them.
    bool changed = false;
};

TEST_F(CustomGroupDetail, MembersStandUnderTheirInitialWithCountsAndTheSearchRecounts) {
    vqCustomGroupDetailScene* page = open();
    ASSERT_NE(nullptr, page);
    // The rows are sorted by name although the details arrive in another order, and the stranger
    // with id 42 is left out because the member list does not name that id.
    EXPECT_EQ("L 2 people,Li Ming,Liu Yu,W 1 people,Wang Fang,Z 1 people,Zhao Lan", rowsOf(page));
    EXPECT_EQ("Grade 3", page->TitleLabel()->text);
    EXPECT_TRUE(named("Button_32", page)->isVisible()) << "the user is a member";
    // The search ignores case, drops letters that have no match left and counts the rest anew. An
    // empty text brings all the rows back.
    struct Case {
        const char* search;
        std::string rows;
    } cases[] = {
        {"li", "L 2 people,Li Ming,Liu Yu"}, {"ZH", "Z 1 people,Zhao Lan"}, {"nobody", ""}, {"", ""}};
    cases[3].rows = "L 2 people,Li Ming,Liu Yu,W 1 people,Wang Fang,Z 1 people,Zhao Lan";
    auto* field = dynamic_cast<CLCEdit*>(named("shur", page));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.search);
        field->SetText(c.search);
        page->onSearch(101, field, nullptr, nullptr);
        EXPECT_EQ(c.rows, rowsOf(page));
    }
}

TEST_F(CustomGroupDetail, AUserOutsideTheGroupGetsNoMenuAndAnEmptyGroupClosesThePage) {
    // The signed-in user is 1002, who is missing from this list.
    server.on("POST", kMembersPath, jsonReply(MembersReply({1001, 1003})));
    vqCustomGroupDetailScene* page = open();
    ASSERT_NE(nullptr, page);
    EXPECT_FALSE(named("Button_32", page)->isVisible());
    cocos2d::CCDirector::sharedDirector()->popScene();
    harness.step();

    server.on("POST", kMembersPath, jsonReply(MembersReply({})));
    // Pushed directly, because open would wait for rows that a group without members does not get.
    cocos2d::CCScene* scene = vqCustomGroupDetailScene::scene(2, 501, kGroup);
    cocos2d::CCDirector::sharedDirector()->pushScene(scene);
    EXPECT_TRUE(harness.stepUntil([&] {
        return !server.requestsTo(kMembersPath).empty() &&
               cocos2d::CCDirector::sharedDirector()->getRunningScene() != scene;
    }));
}

TEST_F(CustomGroupDetail, EachManagementActionSendsItsRequestOnceOrTellsWhyNot) {
    // One action on a freshly opened page. With a path, exactly one request with exactly these
    // fields must go out and the opener must be told; box is the text of an expected dialog, or
    // empty when none is checked; stays tells whether the page is still shown afterwards.
    struct Case {
        const char* name;
        std::function<void(vqCustomGroupDetailScene*)> act;
        const char* path;  // null: nothing is sent
        std::map<std::string, std::string> form;
        std::string box;
        bool stays;
    } cases[] = {
        {"rename to blanks",
         [&](vqCustomGroupDetailScene* p) {
             // The last argument is the index of the menu entry passed as a pointer: 0 adds
             // members, 1 renames, 2 dismisses the group and 3 starts the batch removal.
             p->onMenuItem(2001, nullptr, nullptr, reinterpret_cast<void*>(1));
             dynamic_cast<CLCEdit*>(widget("TextField_75", "gaimc", p))->SetText(" \t");
             click(widget("quer", "gaimc", p));
         },
         nullptr,
         {},
         "Name it.",
         true},
        {"rename",
         [&](vqCustomGroupDetailScene* p) {
             p->onMenuItem(2001, nullptr, nullptr, reinterpret_cast<void*>(1));
             // Blanks alone count as no name, but a name with blanks around it is sent as typed,
             // so the form below holds " Club " unchanged.
             dynamic_cast<CLCEdit*>(widget("TextField_75", "gaimc", p))->SetText(" Club ");
             CLCBase* confirm = widget("quer", "gaimc", p);
             click(confirm);
             click(confirm);
         },
         kRenamePath,
         {{"inst_id", "501"}, {"inst_type", "0"}, {"group_id", "7001"}, {"name", " Club "}},
         "",
         true},
        {"remove nobody ticked",
         [&](vqCustomGroupDetailScene* p) {
             p->onMenuItem(2001, nullptr, nullptr, reinterpret_cast<void*>(3));
             click(widget("yic", "piliang", p));
         },
         nullptr,
         {},
         "",
         true},
        {"remove two",
         [&](vqCustomGroupDetailScene* p) {
             p->onMenuItem(2001, nullptr, nullptr, reinterpret_cast<void*>(3));
             // Ticked as 1003 and 1001 but sent as [1001,1003]: the order of ticking does not
             // matter.
             tick(p, {1003, 1001});
             // Held: the reply may come within the first tap's frame and take the button away.
             cocos2d::CCRetained<CLCBase> remove(widget("yic", "piliang", p));
             click(remove.get());
             click(remove.get());
         },
         kRemovePath,
         {{"inst_id", "501"}, {"inst_type", "0"}, {"group_id", "7001"}, {"user_ids", "[1001,1003]"}},
         "",
         true},
        {"dismiss without a code",
         [&](vqCustomGroupDetailScene* p) {
             p->onMenuItem(2001, nullptr, nullptr, reinterpret_cast<void*>(2));
             click(widget("quer", "jies", p));
         },
         nullptr,
         {},
         "Type the code.",
         true},
        {"dismiss",
         [&](vqCustomGroupDetailScene* p) {
             p->onMenuItem(2001, nullptr, nullptr, reinterpret_cast<void*>(2));
             // The page does not judge the code itself; any text goes to the platform, and only an
             // empty field is refused on the spot.
             dynamic_cast<CLCEdit*>(widget("TextField_95", "jies", p))->SetText("2468");
             // Retained because a successful dismissal closes the page, and with it goes the
             // button that the second tap needs.
             cocos2d::CCRetained<CLCBase> confirm(widget("quer", "jies", p));
             click(confirm.get());
             click(confirm.get());
         },
         kDismissPath,
         {{"inst_id", "501"}, {"inst_type", "0"}, {"group_id", "7001"}, {"code", "2468"}},
         "",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The flag, the boxes and the requests all carry over from case to case. The flag is
        // therefore reset and the other two are counted first, so that an earlier case cannot
        // satisfy a later check.
        changed = false;
        const size_t boxes = dialogs.boxes.size();
        const size_t sent = c.path ? server.requestsTo(c.path).size() : 0;
        vqCustomGroupDetailScene* page = open();
        ASSERT_NE(nullptr, page);
        c.act(page);
        if (c.path) {
            ASSERT_TRUE(harness.stepUntil([&] { return changed; })) << "the opener learns of the change";
            // Leaves time for a second request to arrive before the count is compared.
            harness.steps(3);
            EXPECT_EQ(sent + 1, server.requestsTo(c.path).size()) << "a second tap on its way sends nothing";
            EXPECT_EQ(c.form, lastForm(server, c.path));
        } else {
            harness.steps(3);
        }
        if (!c.box.empty()) {
            ASSERT_GT(dialogs.boxes.size(), boxes);
            EXPECT_EQ(c.box, dialogs.boxes.back().text);
        }
        EXPECT_EQ(c.stays, showing(page));
        // The page is used again only if it is still shown; after the dismissal it may no longer
        // exist.
        if (c.stays) {
            EXPECT_FALSE(page->InBatchMode()) << "batch mode ends with an empty or a done removal";
            cocos2d::CCDirector::sharedDirector()->popScene();
            harness.step();
        }
    }
}

TEST_F(CustomGroupDetail, RemovingEveryMemberAsksForTheDismissalInstead) {
    vqCustomGroupDetailScene* page = open();
    ASSERT_NE(nullptr, page);
    harness.step();
    ASSERT_NE(nullptr, named("CheckBox_54", page));
    EXPECT_FALSE(named("CheckBox_54", page)->isVisible());
    page->onMenuItem(2001, nullptr, nullptr, reinterpret_cast<void*>(3));
    harness.step();
    EXPECT_TRUE(named("CheckBox_54", page)->isVisible()) << "the shown rows get their tick boxes";
    // In batch mode the panel "piliang" takes the place of the usual bottom panel "di".
    EXPECT_TRUE(page->IsShown("piliang"));
    EXPECT_FALSE(page->IsShown("di"));
    // All four members, the user included. A group cannot be emptied this way, so the removal
    // turns into the panel for dismissing it and sends nothing.
    tick(page, {1001, 1002, 1003, 1004});
    click(widget("yic", "piliang", page));
    harness.steps(3);
    EXPECT_TRUE(page->IsShown("jies"));
    EXPECT_TRUE(server.requestsTo(kRemovePath).empty());
}

TEST_F(CustomGroupDetail, TheCodeButtonAsksOnceAndCountsDownASixtySecondWait) {
    vqCustomGroupDetailScene* page = open();
    ASSERT_NE(nullptr, page);
    page->onMenuItem(2001, nullptr, nullptr, reinterpret_cast<void*>(2));
    click(page->CodeButton());
    // The wait starts with the server's answer and not with the tap, so the test steps until
    // seconds are left. The second tap falls into the wait and must send nothing.
    ASSERT_TRUE(harness.stepUntil([&] { return vqCodeCountdown::SecondsLeft(page->CodeButton()) > 0; }));
    EXPECT_EQ(60, vqCodeCountdown::SecondsLeft(page->CodeButton()));
    click(page->CodeButton());
    harness.steps(3);
    ASSERT_EQ(1u, login.requestsTo(kCodePath).size());
    std::map<std::string, std::string> fields = lastForm(login, kCodePath);
    EXPECT_EQ("dismisgroup", fields["op"]);
    // The phone field carries the user's login name.
    EXPECT_EQ("teacher.li", fields["phone"]);
    click(widget("qux", "jies", page));
    // 30 seconds with the panel closed and 60 after opening it again outlast the 60-second wait,
    // so closing the panel must not leave the countdown stuck.
    harness.advance(30);
    page->onMenuItem(2001, nullptr, nullptr, reinterpret_cast<void*>(2));
    harness.advance(60);
    EXPECT_EQ(0, vqCodeCountdown::SecondsLeft(page->CodeButton()))
        << "a closed and opened panel's countdown goes on";
}

TEST_F(CustomGroupDetail, TheChatButtonOpensTheGroupsChatAndAddedMembersReloadThePage) {
    vqCustomGroupDetailScene* page = open();
    ASSERT_NE(nullptr, page);
    click(widget("tiaoz", "di", page));
    EXPECT_EQ(std::vector<std::string>{"7001 push 0"}, chat.chatSessions);

    page->onMenuItem(2001, nullptr, nullptr, reinterpret_cast<void*>(0));
    harness.step();
    auto* step = dynamic_cast<vqCustomGroupCreateScene*>(
        cocos2d::CCDirector::sharedDirector()->getRunningScene()->getUserObject());
    ASSERT_NE(nullptr, step);
    EXPECT_EQ(1, step->Mode());
    EXPECT_EQ(kGroup, step->GroupId());
    *step->changedFlag = true;
    // The flag was just set by hand, as if members had been added. Returning must then be enough
    // to make the page read its members again and pass the change on to its own opener.
    const size_t asked = server.requestsTo(kMembersPath).size();
    cocos2d::CCDirector::sharedDirector()->popScene();
    ASSERT_TRUE(harness.stepUntil([&] { return server.requestsTo(kMembersPath).size() > asked; }));
    EXPECT_TRUE(changed);
}

TEST_F(CustomGroupDetail, TheLastStepOfAddingMembersReturnsToTheGroupsPage) {
    vqCustomGroupDetailScene* page = open();
    ASSERT_NE(nullptr, page);
    // Both steps are put on the stack directly, above the group's page. The button on the last one
    // must take the two of them away together, not just itself.
    for (int step : {vqCustomGroupCreateScene::kMembersStep, vqCustomGroupCreateScene::kResultStep})
        cocos2d::CCDirector::sharedDirector()->pushScene(
            vqCustomGroupCreateScene::scene(2, step, page->GetMgrInfo(), 501, kGroup));
    harness.step();
    auto* last = dynamic_cast<vqCustomGroupCreateScene*>(
        cocos2d::CCDirector::sharedDirector()->getRunningScene()->getUserObject());
    ASSERT_NE(nullptr, last);
    ASSERT_EQ(vqCustomGroupCreateScene::kResultStep, last->Mode());
    click(widget("tiaoz", "di3", last));
    harness.step();
    EXPECT_TRUE(showing(page));
}

// The member's card, opened by a tap on a member's row.
class CustomGroupMemberCard : public CustomGroupDetail {
protected:
    // Builds the row's cell anew and taps its button, then waits until the card has stopped
    // sliding, so that later taps meet it in its final place. An id without a row is reported with
    // ADD_FAILURE, since ASSERT cannot be used in a function that returns a value.
    vqCustomGroupMemberCard* openCardOf(vqCustomGroupDetailScene* page, int userId) {
        for (size_t i = 0; i < page->Rows().size(); ++i) {
            vqUserInfo* member = page->Rows()[i].member;
            if (!member || member->userId != userId)
                continue;
            cocos2d::CCNode* row = page->CreateCellNode(vqListViewCellNodeData::createWithId(int64_t(i)));
            // The cell was made for this tap and is not added to the page here, so this reference
            // keeps it alive during the tap and the steps after it.
            cocos2d::CCRetained<cocos2d::CCNode> held(row);
            click(dynamic_cast<CLCBase*>(named("Button_25", row)));
            vqCustomGroupMemberCard* card = page->MemberCard();
            EXPECT_TRUE(harness.stepUntil([&] { return card->IsOpen() && !card->Layer()->IsSliding(); }));
            return card;
        }
        ADD_FAILURE() << "no row of " << userId;
        return nullptr;
    }
    vqtest::RecordingPersonInfo people;
    vqtest::ScopedService<vqPersonInfoServices> peopleRegistered{people};
};

TEST_F(CustomGroupMemberCard, TheCardShowsTheMemberAndChatsOnlyWithAnotherMember) {
    // 1002 is the signed-in user, whose own card offers no chat.
    struct Case {
        int userId;
        const char* login;
        const char* name;
        bool chat;
    } cases[] = {{1002, "teacher.li", "Li Ming", false}, {1003, "teacher.zhao", "Zhao Lan", true}};
    vqCustomGroupDetailScene* page = open();
    ASSERT_NE(nullptr, page);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.userId);
        vqCustomGroupMemberCard* card = openCardOf(page, c.userId);
        ASSERT_NE(nullptr, card);
        CLCBase* inner = card->Inner();
        EXPECT_EQ(c.login, text("shouj", inner));
        EXPECT_EQ(c.name, text("name", inner));
        EXPECT_EQ(c.chat, named("liao", inner)->isVisible());
        EXPECT_FALSE(named("dianh", inner)->isVisible()) << "the card never calls";
        // The back key goes to the open card first and leaves the page alone. The card must be
        // fully out before the next pass opens it for another member.
        page->keyBackClicked();
        ASSERT_TRUE(harness.stepUntil([&] { return !card->IsOpen(); })) << "the back key slides the card out";
        EXPECT_TRUE(showing(page));
    }
}

TEST_F(CustomGroupMemberCard, ATouchOutsideTheCardSlidesItOutAndOneInsideDoesNot) {
    vqCustomGroupDetailScene* page = open();
    ASSERT_NE(nullptr, page);
    vqCustomGroupMemberCard* card = openCardOf(page, 1003);
    ASSERT_NE(nullptr, card);
    // A label on the card, so the touch counts as inside. "ding" below belongs to the page and
    // lies outside the card.
    tap(named("danw", card->Inner()));
    harness.steps(3);
    EXPECT_TRUE(card->IsOpen());
    tap(named("ding", page));
    ASSERT_TRUE(harness.stepUntil([&] { return !card->IsOpen(); }));
    EXPECT_TRUE(people.opened.empty());
    EXPECT_TRUE(chat.userChats.empty()) << "the touch reached nothing below the card";
}

TEST_F(CustomGroupMemberCard, ChatOpensWithAFriendAndAnybodyElsesPersonPageAsksForTheFriendship) {
    // Only 1001 becomes a friend. The same button then opens a chat with 1001 but the person page
    // of 1003, and the exact lists at the end show that neither member reached both.
    session.addFriend(1001);
    vqCustomGroupDetailScene* page = open();
    ASSERT_NE(nullptr, page);
    for (int userId : {1001, 1003}) {
        vqCustomGroupMemberCard* card = openCardOf(page, userId);
        ASSERT_NE(nullptr, card);
        click(dynamic_cast<CLCBase*>(named("liao", card->Inner())));
        page->keyBackClicked();
        ASSERT_TRUE(harness.stepUntil([&] { return !card->IsOpen(); }));
    }
    EXPECT_EQ(std::vector<int>{1001}, chat.userChats);
    EXPECT_EQ(std::vector<int>{1003}, people.opened);
}

TEST_F(CustomGroupMemberCard, ATeacherWithoutAUnitGetsTheSchoolLookedUpBeforeTheCardShows) {
    // Replaces the details from SetUp: 1001 now has a user_role but no unit. The reply must be in
    // place before the page is opened, as the rows keep the records read then.
    server.on("POST", kInfosPath, jsonReply(R"({"result":0,"data":{"user_infos":[
      {"id":1001,"name":"Wang Fang","login_name":"teacher.wang","user_role":3},
      {"id":1002,"name":"Li Ming","login_name":"teacher.li"},{"id":1003,"name":"Zhao Lan","login_name":"teacher.zhao"},
      {"id":1004,"name":"Liu Yu","login_name":"t.liu"}]}})"));
    server.on("POST", "/platform/school/getteacherschoolinfo",
              jsonReply(R"({"result":0,"data":{"school_info":{"name":"Quillan Demo School"}}})"));
    vqCustomGroupDetailScene* page = open();
    ASSERT_NE(nullptr, page);
    vqCustomGroupMemberCard* card = openCardOf(page, 1001);
    ASSERT_NE(nullptr, card);
    // The card counts as open only after this lookup, so by now the request has been sent and the
    // school's name stands in "danw".
    EXPECT_EQ("1001", server.requestsTo("/platform/school/getteacherschoolinfo").back().formValue("user_id"));
    EXPECT_EQ("Quillan Demo School", text("danw", card->Inner()));
}

}  // namespace
