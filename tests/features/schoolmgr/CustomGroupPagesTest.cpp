/*
 * Drives the custom group pages of school administration, from list to create steps to a group's
 * detail page, with a fake HTTP server giving the answers. The first test checks the splitting of
 * typed login names with no fixture at all. The others share a fixture that signs a teacher in,
 * registers a default list reply and offers helpers to open the list, tap through the create steps
 * and read labels and sent form fields. Replies must be registered before the action that triggers
 * the request, and the harness must be stepped before a new scene or reply can be seen.
 * Expectations cover both what the pages show and what was posted.
 */
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/schoolmgr/groups/vqCustomGroupCreateScene.h"
#include "features/schoolmgr/groups/vqCustomGroupDetailScene.h"
#include "features/schoolmgr/public/vqCustomGroupMngScene.h"
#include "features/schoolmgr/public/vqDepMgrTeacherPicker.h"
#include "features/schoolmgr/public/vqSchoolDepartmentInfo.h"
#include "features/schoolmgr/public/vqSchoolMgrInfo.h"
#include "testing/FakeHttpServer.h"
#include "testing/RecordingShell.h"
#include "testing/ScopedService.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/vqListViewCellNodeData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

using vqtest::jsonReply;

constexpr int kSchool = 501;
constexpr const char* kListPath = "/platform/institutiongroup/getgrouplist";
constexpr const char* kCreatePath = "/platform/institutiongroup/createinstgroup";
constexpr const char* kImportPath = "/platform/institutiongroup/importgroupmembers";
// Dialog and label expectations below quote these strings, with %d filled in, as in "12 people". A
// changed text has to be changed in the tests too.
constexpr const char* kTexts = R"({"RscStrings": {"choolMgr_member_count": "%d people",
  "schoolMgr_groupname_isempty": "Name the group.", "schoolMgr_groupuserlist_isempty": "Name the members.",
  "schoolMgr_groupuser_unreadable": "Unreadable", "groupcreat_title": "Members", "group_create": "Created"}})";

// Full-width forms are folded to ASCII before splitting, so U+FF0C separates like a comma and
// U+FF21 reads as "A". Order and duplicates are kept, and a name holding a control character other
// than CR or LF goes whole to the dropped list. A UTF-8 sequence cut short at the end is passed on
// unchanged. The first full-width literal is broken before "a.wang" and "b.li" because a hex
// escape would otherwise swallow the following a or b as further digits.
TEST(CustomGroupLoginNames, ReadsFullWidthFormsAndSplitsAtEverySeparator) {
    struct Case {
        std::string text;
        std::vector<std::string> names;
        std::vector<std::string> dropped;
    } cases[] = {
        {"", {}, {}},
        {" ,;\r\n ", {}, {}},
        {"b.li\xEF\xBC\x8C"
         "a.wang\xEF\xBC\x9B"
         "b.li",
         {"b.li", "a.wang", "b.li"},
         {}},
        {"a,b;c d\re\nf", {"a", "b", "c", "d", "e", "f"}, {}},
        {"\xEF\xBC\xA1\xEF\xBD\x9E\xE3\x80\x80x", {"A~", "x"}, {}},
        {"ok,bad\tname,also\x01,fine", {"ok", "fine"}, {"bad\tname", "also\x01"}},
        {"\xE6\x9D\x8E\xE6\x98\x8E", {"\xE6\x9D\x8E\xE6\x98\x8E"}, {}},
        {"cut\xEF\xBC", {"cut\xEF\xBC"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::string> dropped;
        EXPECT_EQ(c.names, vqCustomGroupCreateScene::ParseLoginNames(c.text, &dropped));
        EXPECT_EQ(c.dropped, dropped);
    }
}

// Takes the group objects already joined by commas and without brackets; an empty string gives a
// valid reply with no groups.
std::string GroupsReply(const std::string& groups) {
    return R"({"result":0,"data":{"group_infos":[)" + groups + "]}}";
}

// teacher.li, administrator of school 501, on the custom group pages against a loopback platform.
class CustomGroupPages : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(launch(app, server));
        vqtest::SessionUser user = vqtest::SessionUser::teacher(1002, "Li Ming");
        user.loginName = "teacher.li";
        user.inSchool(kSchool);
        signIn(app, user);
        installTextTables(kTexts);
        runScene();
        // openList passes 0 as the scene's second argument, yet the list request is expected to
        // carry inst_id 501.
        session.schoolZoneId = kSchool;
        // Default list of one group. A test that needs other groups registers its own reply for
        // the same path before calling openList.
        server.on("POST", kListPath,
                  jsonReply(GroupsReply(R"({"group_id":7001,"name":"Grade 3","member_num":3})")));
    }
    // Returns the page only after its groups were read, or null if the scene could not be made or
    // carries another type, so callers assert on the result.
    vqCustomGroupMngScene* openList() {
        cocos2d::CCScene* scene = vqCustomGroupMngScene::scene(vqSchoolMgrInfo::kSchoolKind, 0);
        EXPECT_NE(nullptr, scene);
        if (!scene)
            return nullptr;
        // Counted before the push, so that a test opening the list several times waits for the new
        // request and not for an earlier one.
        const size_t asked = server.requestsTo(kListPath).size();
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
        EXPECT_TRUE(harness.stepUntil([&] { return server.requestsTo(kListPath).size() > asked; }));
        auto* page = dynamic_cast<vqCustomGroupMngScene*>(scene->getUserObject());
        // The request reaching the server does not mean that the reply was handled, hence this
        // second wait on the page's own loaded flag.
        EXPECT_TRUE(harness.stepUntil([&] { return listed(page); }));
        harness.step();
        return page;
    }
    bool listed(vqCustomGroupMngScene* page) { return page && page->GetMgrInfo()->departmentsLoaded; }
    // Null whenever the running scene belongs to another page, such as the list, so waits can test
    // it before asking for the mode.
    vqCustomGroupCreateScene* top() {
        return dynamic_cast<vqCustomGroupCreateScene*>(
            cocos2d::CCDirector::sharedDirector()->getRunningScene()->getUserObject());
    }
    static std::string rowsOf(vqCustomGroupMngScene* page) {
        std::string out;
        for (vqSchoolDepartmentInfo* group : page->Rows())
            out += (out.empty() ? "" : ",") + group->name;
        return out;
    }
    std::string text(const char* name, cocos2d::CCNode* root = nullptr) {
        auto* label = dynamic_cast<CLCText*>(named(name, root));
        return label ? label->text : "<none>";
    }
    // The button has the same name in each step, so the search starts from the panel that belongs
    // to the current mode.
    void clickNext(vqCustomGroupCreateScene* page) {
        const char* panel = page->Mode() == 0 ? "di1" : page->Mode() == 1 ? "di2" : "di3";
        click(dynamic_cast<CLCBase*>(named("tiaoz", named(panel, page))));
    }
    // Fields of the latest request to the path, or an empty map if none was sent. If a field
    // occurs twice, the first value is kept.
    std::map<std::string, std::string> lastForm(const char* path) {
        std::map<std::string, std::string> fields;
        const auto sent = server.requestsTo(path);
        if (!sent.empty())
            fields.insert(sent.back().form.begin(), sent.back().form.end());
        return fields;
    }
    // From the list through the name step to the members step of a new group 7009.
    vqCustomGroupCreateScene* membersStepOf(vqCustomGroupMngScene* list) {
        server.on(
            "POST", kCreatePath,
            jsonReply(
                R"({"result":0,"data":{"group_info":{"group_id":7009,"name":"Club","member_num":1}}})"));
        click(dynamic_cast<CLCBase*>(named("xinjian", list)));
        vqCustomGroupCreateScene* name = top();
        if (!name)
            return nullptr;
        name->NameField()->SetText("Club");
        clickNext(name);
        EXPECT_TRUE(harness.stepUntil([&] { return top() && top()->Mode() == 1; }));
        // Asked for again because the members step is a different page object from the name step
        // held in name.
        return top();
    }

    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    vqtest::RecordingShell shell;
    // Declared after shell, so it is destroyed first and the registration never outlasts the
    // object it refers to.
    vqtest::ScopedService<vqShellServices> shellRegistered{shell};
};

// A group with 0 members gets no row, while one with -2 keeps its row. The empty notice follows
// the reply and not the rows: a reply with only a memberless group shows neither. Rows hold full
// names; shortening happens in the cells.
TEST_F(CustomGroupPages, TheListShowsGroupsWithMembersUnderShortNames) {
    struct Case {
        std::string groups;
        std::string rows;
        bool emptyShown;
    } cases[] = {
        {"", "", true},
        {R"({"group_id":1,"name":"Empty","member_num":0})", "", false},
        {R"({"group_id":1,"name":"Grade 3","member_num":3},{"group_id":2,"name":"None","member_num":0},)"
         R"({"group_id":3,"name":"Reading and writing club","member_num":-2})",
         "Grade 3,Reading and writing club", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.groups);
        server.on("POST", kListPath, jsonReply(GroupsReply(c.groups)));
        vqCustomGroupMngScene* page = openList();
        ASSERT_NE(nullptr, page);
        EXPECT_EQ(c.rows, rowsOf(page));
        EXPECT_EQ(c.emptyShown, named("meiyou", page)->isVisible());
        // Compares the whole map, so an additional field in the request fails too.
        EXPECT_EQ((std::map<std::string, std::string>{{"inst_id", "501"}, {"inst_type", "0"}}),
                  lastForm(kListPath));
        // The director swaps scenes on the next step, so the step is needed before the next case
        // pushes its own list.
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.step();
    }
}

// Kinds 0 and 3 lie just outside the accepted 1 and 2, which tests both edges; create answers them
// with null.
TEST_F(CustomGroupPages, OnlyASchoolOrABureauHasAGroupList) {
    struct Case {
        int kind;
        bool made;
    } cases[] = {{0, false}, {1, true}, {2, true}, {3, false}};
    for (const Case& c : cases)
        EXPECT_EQ(c.made, vqCustomGroupMngScene::create(c.kind, 501) != nullptr) << c.kind;
}

TEST_F(CustomGroupPages, ARowOpensItsGroupsPageWhichMarksTheListOnAChange) {
    vqCustomGroupMngScene* list = openList();
    ASSERT_NE(nullptr, list);
    ASSERT_FALSE(list->Rows().empty());
    ASSERT_TRUE(list->onOpenGroup(2001, nullptr, nullptr, list->Rows()[0]));
    harness.step();
    auto* page = dynamic_cast<vqCustomGroupDetailScene*>(
        cocos2d::CCDirector::sharedDirector()->getRunningScene()->getUserObject());
    ASSERT_NE(nullptr, page);
    EXPECT_EQ("Grade 3", page->groupName);
    ASSERT_NE(nullptr, page->changedFlag);
    *page->changedFlag = true;
    // changedFlag points into the list page, so the list must outlive the detail page that writes
    // through it.
    EXPECT_TRUE(list->changed);
}

// The limit counts characters, not bytes: "Reading and " is exactly 12 and gets ".." after it,
// while twelve Chinese characters, 36 bytes in UTF-8, stay whole. A negative member count is shown
// as 0.
TEST_F(CustomGroupPages, ARowShowsItsCountAndANameCutAfterTwelveCharacters) {
    server.on(
        "POST", kListPath,
        jsonReply(GroupsReply(R"({"group_id":1,"name":"Reading and writing club","member_num":12},)"
                              R"({"group_id":2,"name":"\u8bfb\u5199\u8bfb\u5199\u8bfb\u5199\u8bfb\u5199)"
                              R"(\u8bfb\u5199\u8bfb\u5199","member_num":1},)"
                              R"({"group_id":3,"name":"Odd","member_num":-5})")));
    vqCustomGroupMngScene* page = openList();
    ASSERT_NE(nullptr, page);
    ASSERT_EQ(3u, page->Rows().size());
    // Cell ids are zero-based row indexes, so 2 is the third group.
    cocos2d::CCNode* odd = page->CreateCellNode(vqListViewCellNodeData::createWithId(2));
    ASSERT_NE(nullptr, odd);
    EXPECT_EQ("0 people", text("rens", odd));
    cocos2d::CCNode* first = page->CreateCellNode(vqListViewCellNodeData::createWithId(0));
    cocos2d::CCNode* second = page->CreateCellNode(vqListViewCellNodeData::createWithId(1));
    ASSERT_TRUE(first && second);
    EXPECT_EQ("Reading and ..", text("mingc", first));
    EXPECT_EQ("12 people", text("rens", first));
    EXPECT_EQ("\u8bfb\u5199\u8bfb\u5199\u8bfb\u5199\u8bfb\u5199\u8bfb\u5199\u8bfb\u5199",
              text("mingc", second));
}

TEST_F(CustomGroupPages, TheNameStepRefusesABlankNameAndSendsATypedOneOnce) {
    server.on("POST", kCreatePath, [](const vqtest::RecordedRequest&) {
        vqtest::CannedReply answer = jsonReply(
            R"({"result":0,"data":{"group_info":{"group_id":7009,"name":"  Club ","member_num":1}}})");
        // Keeps the first request unanswered, so that the second tap falls while it is still
        // pending.
        answer.holdUntilReleased = true;
        return answer;
    });
    vqCustomGroupMngScene* list = openList();
    ASSERT_NE(nullptr, list);
    click(dynamic_cast<CLCBase*>(named("xinjian", list)));
    vqCustomGroupCreateScene* page = top();
    ASSERT_NE(nullptr, page);
    EXPECT_EQ(0, page->Mode());
    EXPECT_TRUE(named("di1", page)->isVisible());
    EXPECT_EQ(nullptr, named("di2", page)) << "only the step's own panel takes touches";
    EXPECT_EQ(nullptr, named("di3", page));

    page->NameField()->SetText(" \t  ");
    clickNext(page);
    // Gives a wrongly sent request time to reach the server before its absence is checked.
    harness.steps(3);
    ASSERT_FALSE(dialogs.boxes.empty());
    EXPECT_EQ("Name the group.", dialogs.boxes.back().text);
    EXPECT_TRUE(server.requestsTo(kCreatePath).empty());

    page->NameField()->SetText("  Club ");
    clickNext(page);
    clickNext(page);
    server.release();
    ASSERT_TRUE(harness.stepUntil([&] { return top() != page; }));
    EXPECT_EQ(1u, server.requestsTo(kCreatePath).size())
        << "a second tap while the first is on its way sends nothing";
    std::map<std::string, std::string> sent = lastForm(kCreatePath);
    // Blanks count only for the emptiness check; the name is sent with its spaces untouched.
    EXPECT_EQ("  Club ", sent["name"]);
    EXPECT_EQ("501", sent["inst_id"]);
    EXPECT_EQ("0", sent["inst_type"]);
    EXPECT_EQ("1002", sent["owner"]);
    ASSERT_NE(nullptr, top());
    EXPECT_EQ(1, top()->Mode());
    EXPECT_EQ(7009, top()->GroupId());
    EXPECT_EQ("Members", text("wen", top()));
    // The list is marked as soon as the group exists, before any member is added.
    EXPECT_TRUE(list->changed);
}

// The reply mixes one added user, one refusal and two malformed entries. The malformed pair is
// expected to leave a single blank row, and the page must survive both.
TEST_F(CustomGroupPages, TheMembersStepSendsSortedNamesAndShowsWhatWasRefused) {
    server.on("POST", kImportPath, jsonReply(R"({"result":0,"data":{"results":[
        {"user_id":1001,"phone":"teacher.wang","result":0},
        {"user_id":0,"phone":"nobody","result":1,"msg":"No account"},
        {"phone":7,"result":"x"}, 5]}})"));
    vqCustomGroupMngScene* list = openList();
    ASSERT_NE(nullptr, list);
    vqCustomGroupCreateScene* page = membersStepOf(list);
    ASSERT_NE(nullptr, page);

    // Separators alone parse to no names, so this counts as an empty field.
    page->MembersField()->SetText(" ;\n");
    clickNext(page);
    harness.steps(3);
    EXPECT_EQ("Name the members.", dialogs.boxes.back().text);
    EXPECT_TRUE(server.requestsTo(kImportPath).empty());

    page->MembersField()->SetText("teacher.wang\xEF\xBC\x8Cnobody\xEF\xBC\x9Bteacher.wang,bad\tone");
    clickNext(page);
    ASSERT_TRUE(harness.stepUntil([&] { return top() && top()->Mode() == 2; }));
    std::map<std::string, std::string> sent = lastForm(kImportPath);
    // Parsing keeps duplicates, so the repeated teacher.wang is removed afterwards. The name with
    // a tab is not sent at all, but comes back in the refused rows.
    EXPECT_EQ(R"(["nobody","teacher.wang"])", sent["login_names"]);
    EXPECT_EQ("7009", sent["group_id"]);
    vqCustomGroupCreateScene* result = top();
    harness.step();
    EXPECT_EQ("Created", text("wen", result));
    EXPECT_EQ("Club", text("ming", result));
    EXPECT_EQ("1 people", text("rens", named("di3", result))) << "the refused ones are the rest";
    // Three refused: nobody, the blank row and the name dropped before sending.
    EXPECT_EQ("3 people", text("rens", named("shib", result)));
    std::vector<std::string> refused;
    for (int i = 0; i < 3; ++i) {
        cocos2d::CCNode* row = result->CreateCellNode(vqListViewCellNodeData::createWithId(i));
        ASSERT_NE(nullptr, row);
        refused.push_back(text("hao", row) + ":" + text("yuan", row));
    }
    // The tab is shown as "?", and the locally dropped name follows the server's refusals.
    EXPECT_EQ((std::vector<std::string>{"nobody:No account", ":", "bad?one:Unreadable"}), refused);
    for (int outside : {-1, 3})
        EXPECT_EQ(nullptr, result->CreateCellNode(vqListViewCellNodeData::createWithId(outside))) << outside;
    EXPECT_NE(shell.groupNotices.end(),
              std::find(shell.groupNotices.begin(), shell.groupNotices.end(), "1001 user 0 0"))
        << "the added user is told";

    clickNext(result);
    ASSERT_TRUE(harness.stepUntil(
        [&] { return cocos2d::CCDirector::sharedDirector()->getRunningScene()->getUserObject() == list; }));
    // The first request came from openList; the second follows the return to the same list object.
    EXPECT_TRUE(harness.stepUntil([&] { return server.requestsTo(kListPath).size() == 2; }))
        << "the list is read again on its return";
}

// Typed names stay first and picked ones follow in picking order, unsorted, unlike the request.
// Picking 1004, 1001, 1005 adds t.zhang and ann, since teacher.wang was already typed. The
// full-width comma and the space after it become one plain comma.
TEST_F(CustomGroupPages, PickedPeopleJoinTheTypedNamesOnce) {
    vqCustomGroupMngScene* list = openList();
    ASSERT_NE(nullptr, list);
    vqCustomGroupCreateScene* page = membersStepOf(list);
    ASSERT_NE(nullptr, page);
    page->MembersField()->SetText("teacher.zhao\xEF\xBC\x8C teacher.wang");
    page->pickPeople(vqCustomGroupCreateScene::kPickFriends);
    harness.step();
    ASSERT_NE(nullptr, page->Picker());
    // The callback receives only user ids, so the picker's table must hold their login names
    // before it is called.
    page->Picker()->loginNames = {{1001, "teacher.wang"}, {1004, "t.zhang"}, {1005, "ann"}};
    std::vector<int> picked = {1004, 1001, 1005};
    EXPECT_TRUE(page->onPeoplePicked(0, &picked, nullptr, nullptr));
    EXPECT_EQ(std::string("teacher.zhao,teacher.wang,t.zhang,ann"), page->MembersField()->GetText());
    std::vector<int> none;
    // An empty pick is reported as not handled and leaves the field as it was.
    EXPECT_FALSE(page->onPeoplePicked(0, &none, nullptr, nullptr));
    EXPECT_EQ(std::string("teacher.zhao,teacher.wang,t.zhang,ann"), page->MembersField()->GetText());
}

}  // namespace
