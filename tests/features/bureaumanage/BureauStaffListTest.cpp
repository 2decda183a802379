/*
 * Drives the staff list page of a bureau against a scripted server and checks its rows, member
 * panel, role changes and friend requests. The fixture registers canned replies and signs a user
 * in. open() then pushes the scene and steps the harness until the member request has gone out and
 * the page reports its members loaded. After that the tests read the page's rows, find controls by
 * name, tap them, and compare the recorded requests, dialogs and notices with what they expect.
 * Requests pile up over a whole test, so a test that opens several pages has to count from the
 * number already recorded.
 */
#include "app/public/vqChatServices.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCRetained.h"
#include "engine/core/CCScene.h"
#include "features/bureaumanage/staff/vqBureauTeacherMngScene.h"
#include "features/schoolmgr/public/vqMemberFriendFlow.h"
#include "features/schoolmgr/public/vqSchoolDepartmentInfo.h"
#include "features/schoolmgr/public/vqSchoolMgrTeacherInfo.h"
#include "features/schoolmgr/public/vqSchoolMngData.h"
#include "features/schoolmgr/public/vqUserInfo.h"
#include "runtime/vqPersonInfoServices.h"
#include "testing/RecordingChat.h"
#include "testing/RecordingPersonInfo.h"
#include "testing/RecordingShell.h"
#include "tests/features/bureaumanage/BureauTestSupport.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/CListViewCellInfo.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/vqListViewCellNodeData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using bureautest::kBureau;
using bureautest::kBureauUser;
using vqtest::jsonReply;

constexpr const char* kMembersPath = "/platform/bureau/getedumemberlist";
constexpr const char* kExtendPath = "/Platform/ExtendInfoManager/GetExtendInfoEdu";
constexpr const char* kRolePath = "/platform/bureau/changeedurole";
// The doubled percent sign in the profile text comes out as a single one once the number is filled
// in, as in "Profile 50%". The role-failure entry holds no text of its own but an @ and a key of
// MsgStrings, where the expected "Role unchanged" stands.
constexpr const char* kTexts = R"texts({
 "RscStrings": {"bureaMgr_staff": "Staff", "choolMgr_user_comness": "Profile %d%%",
   "choolMgr_changeteacheruser_fail": "@organization_role_change_fail",
   "bureaMgr_members_load_fail": "Staff unreadable", "bureaMgr_depmember_count": "%s (%d people)",
   "labeltxt_common_noraml_officer": "Officer", "labeltxt_common_bureaumaster": "Director",
   "labeltxt_common_partysecrttary_cap": "Secretary", "labeltxt_common_bureau_admin": "Administrator"},
 "MsgStrings": {"organization_role_change_fail": "Role unchanged", "msg_feature_not_in_version": "%s: not here"}})texts";

struct Member {
    int id;
    std::string name;
    int role;
};

// Builds the JSON by plain concatenation without escaping, so a name must not hold quotes or
// backslashes. The login name comes from the id: member 2 gets "login2", which the search test
// relies on. An empty vector gives a valid reply with an empty members array.
std::string MembersReply(const std::vector<Member>& members) {
    std::string list;
    for (const Member& m : members)
        list += (list.empty() ? "" : ",") + std::string(R"({"id":)") + std::to_string(m.id) + R"(,"name":")" +
                m.name + R"(","login_name":"login)" + std::to_string(m.id) + R"(","user_role":)" +
                std::to_string(m.role) + "}";
    return R"({"result":0,"data":{"members":[)" + list + "]}}";
}

// The tests address these people by id and count on their roles: the user's own 0x8000 shows as
// "Administrator", the 0x2000 of 1001 as "Director", while 1003 and 1004 start without role bits.
// The order is deliberately not alphabetical, so sorting has something to do.
const std::vector<Member> kStaff = {
    {kBureauUser, "Ma Lin", 0x8000}, {1003, "Zhao Lan", 0}, {1001, "Wang Fang", 0x2000}, {1004, "Zhang Wei", 0}};

// Shared ground for the staff tests. Its helpers hand out raw pointers into the open page, which
// are meant for use before closeAll().
class StaffList : public bureautest::BureauFixture {
protected:
    void SetUp() override {
        serve(kStaff);
        // The share is a fraction: 0.5 here is what the panel tests expect to read as "Profile
        // 50%".
        server.on("POST", kExtendPath, jsonReply(R"({"result":0,"data":{"Items":[{"user_completeness":0.5}]}})"));
        server.on("POST", kRolePath, jsonReply(R"({"result":0})"));
        signInBureauUser(4, kTexts);
        // The tests treat levels 0 and 1 as managing and level 2 as reading. Tests that need
        // another level set it before they call open().
        rights.level = 1;
    }
    // Can be called again in the middle of a test; pages opened later are then expected to show
    // the new list.
    void serve(const std::vector<Member>& members) { server.on("POST", kMembersPath, jsonReply(MembersReply(members))); }
    // The argument is the number of member requests recorded before this call. With one page
    // opened earlier, open(1) waits for the second request; with the default 0 the wait would end
    // at once on the old one.
    vqBureauTeacherMngScene* open(size_t requestsBefore = 0) {
        cocos2d::CCScene* scene = vqBureauTeacherMngScene::scene(vqBureauTeacherMngScene::kOwnBureau, 0);
        // A gtest ASSERT can stand only in a function returning void, so this helper uses EXPECT
        // and returns null itself. Callers assert on the result.
        EXPECT_NE(nullptr, scene);
        if (!scene)
            return nullptr;
        harness.director().pushScene(scene);
        harness.step();
        auto* page = dynamic_cast<vqBureauTeacherMngScene*>(scene->getUserObject());
        EXPECT_TRUE(harness.stepUntil([&] { return server.requestsTo(kMembersPath).size() > requestsBefore; }));
        // A recorded request does not mean its reply has been handled, hence this second wait on
        // the page's own state before the rows are read.
        EXPECT_TRUE(harness.stepUntil([&] { return page->GetTeacherInfo()->membersLoaded(); }));
        harness.steps(2);
        return page;
    }
    // Puts an empty scene in place of the page so that the next case starts from a fresh one.
    // Pointers obtained from open(), rowOf() or memberOf() should be dropped here.
    void closeAll() {
        harness.director().runWithScene(cocos2d::CCScene::create());
        harness.step();
    }
    // Flattens the rows into one string: a member row gives its name, another row its letter. Li
    // Ming and Zhang Wei become "L,Li Ming,Z,Zhang Wei".
    static std::string rowsOf(vqBureauTeacherMngScene* page) {
        std::string out;
        // Testing whether the output is still empty would not do here, since the first entry may
        // itself be empty. A nameless first member followed by Bai has to give ",B,Bai" with its
        // leading comma.
        bool first = true;
        for (const vqBureauTeacherMngScene::Row& row : page->Rows()) {
            const std::string entry =
                row.type == vqBureauTeacherMngScene::kMemberRow ? row.member->name : std::string(1, row.letter);
            out += (first ? "" : ",") + entry;
            first = false;
        }
        return out;
    }
    // Relies on the list view having one cell per entry of Rows(), in the same order, so the row's
    // index is also its cell index. With duplicate ids the first match wins. Null means that no
    // row shows the id or that its cell has no data or info yet.
    CLCBase* rowOf(vqBureauTeacherMngScene* page, int memberId) {
        const auto& rows = page->Rows();
        for (size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].type != vqBureauTeacherMngScene::kMemberRow || rows[i].member->userId != memberId)
                continue;
            vqListViewCellNodeData* data = page->GetListView()->GetCellAt(static_cast<int>(i));
            return data && data->GetCellInfo() ? CLCBase::AsControl(data->GetCellInfo()->GetNode()) : nullptr;
        }
        return nullptr;
    }
    // A control counts as visible when it and its direct parent are; ancestors further up are not
    // looked at. A null root or an unknown name gives false, so a false result covers both a
    // hidden and an absent control.
    static bool visible(CLCBase* root, const char* name) {
        CLCBase* child = root ? root->FindByName(name) : nullptr;
        return child && child->isVisible() && (!child->getParent() || child->getParent()->isVisible());
    }
    // Returns the page's own object, not a copy, so a test can change the member through it, as
    // the role test does. The first of several equal ids wins, and an unknown id gives null.
    static vqUserInfo* memberOf(vqBureauTeacherMngScene* page, int id) {
        for (const auto& held : page->Members())
            if (held->userId == id)
                return held.get();
        return nullptr;
    }
    // The panel's rows by name, in order.
    static std::vector<std::string> panelRows(vqBureauTeacherMngScene* page) {
        std::vector<std::string> names;
        CLCListView* list = page->GetPanelList();
        // Nodes that are no CLCBase are left out, so a position in the result matches the cell
        // index only while every cell holds a control.
        for (int i = 0; i < list->GetCellCount(); ++i)
            if (auto* row = dynamic_cast<CLCBase*>(list->listView->GetNodeAt(i)))
                names.push_back(row->name);
        return names;
    }
    // The header row of the open panel.
    static CLCBase* panelHeader(vqBureauTeacherMngScene* page) {
        CLCListView* list = page->GetPanelList();
        // The header is cell 0. Before the panel has been filled there are no cells and the result
        // is null, which is why the tests first wait for a cell count above zero.
        return list->GetCellCount() > 0 ? dynamic_cast<CLCBase*>(list->listView->GetNodeAt(0)) : nullptr;
    }
    // A missing header or label gives an empty string, so the comparison in the test fails with a
    // readable message instead of a null access.
    static std::string panelText(vqBureauTeacherMngScene* page, const char* name) {
        CLCBase* header = panelHeader(page);
        auto* label = header ? dynamic_cast<CLCText*>(header->FindByName(name)) : nullptr;
        return label ? label->text : "";
    }

    // Each recorder stands before the registration that refers to it. Members are built in this
    // order and destroyed in reverse, so a service is registered only while its recorder exists.
    // Both are in place before SetUp() runs.
    vqtest::RecordingChat chat;
    vqtest::ScopedService<vqChatServices> chatRegistered{chat};
    vqtest::RecordingPersonInfo people;
    vqtest::ScopedService<vqPersonInfoServices> peopleRegistered{people};
};

// Each case serves its own list and opens a new page. The expected strings also fix the order
// inside a group: Zhang Wei comes before Zhao Lan although the server sent them the other way
// round.
TEST_F(StaffList, MembersGroupUnderOneHeaderPerInitialAndTheSearchFilters) {
    struct Case {
        const char* what;
        std::vector<Member> members;
        const char* search;
        std::string rows;
    } const cases[] = {
        {"two Z share a header", {{1, "Zhao Lan", 0}, {2, "Li Ming", 0}, {3, "Zhang Wei", 0}}, "",
         "L,Li Ming,Z,Zhang Wei,Zhao Lan"},
        {"a member without initials first has no header", {{1, "", 0}, {2, "Bai", 0}}, "", ",B,Bai"},
        {"a search that matches nobody", {{1, "Zhao Lan", 0}, {2, "Li Ming", 0}}, "qqq", ""},
        {"a search by login name", {{1, "Zhao Lan", 0}, {2, "Li Ming", 0}}, "login2", "L,Li Ming"},
        {"duplicate ids stay apart", {{1, "Zhao Lan", 0}, {1, "Zhao Lan", 0}}, "", "Z,Zhao Lan,Zhao Lan"},
    };
    // Holds the member requests recorded so far, taken again after each opening, so that open()
    // waits for the request of its own page.
    size_t before = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        serve(c.members);
        vqBureauTeacherMngScene* page = open(before);
        before = server.requestsTo(kMembersPath).size();
        ASSERT_NE(nullptr, page);
        // An empty search text means that the field is left alone, not that an empty search is
        // made.
        if (*c.search) {
            auto* field = dynamic_cast<CLCEdit*>(named("TextField_30", page));
            field->SetText(c.search);
            // The test fires the change event itself, once the new text is in the field, and gives
            // the page one step to filter before the rows are read.
            field->event.Fire(CLCEdit::kEventChanged, field, nullptr);
            harness.step();
        }
        EXPECT_EQ(c.rows, rowsOf(page));
        // The page's rows and the list view's cells have to agree in number, headers included; for
        // the search without a match both are zero.
        EXPECT_EQ(static_cast<int>(page->Rows().size()), page->GetListView()->GetCellCount());
        for (int i = 0; i < page->GetListView()->GetCellCount(); ++i)
            EXPECT_NE(nullptr, page->GetListView()->GetItemAt(i)) << "row " << i << " is drawn";
        closeAll();
    }
    EXPECT_EQ(std::to_string(kBureau), server.requestsTo(kMembersPath).front().formValue("zone_id"));
}

// Outside input: ten thousand members, names without initials, role bits of any value and ids given twice.
TEST_F(StaffList, ALargeListOfOddMembersShowsEveryOneOfThem) {
    // The reply is written by hand because MembersReply takes integer roles only. These members
    // also carry no login_name.
    std::string list;
    // Raw JSON fragments, inserted unquoted: a negative number, the largest 32-bit integer, zero,
    // a string, 40960 (0x8000 and 0x2000 together) and null.
    const char* roles[] = {"-1", "2147483647", "0", "\"x\"", "40960", "null"};
    for (int i = 0; i < 10000; ++i) {
        // The test for 7 comes first: 35 gives an empty name although 5 divides it too, 10 gives
        // "~~" and 11 gives "Member 11".
        const std::string name = i % 7 == 0 ? "" : i % 5 == 0 ? "~~" : "Member " + std::to_string(i);
        // Ids run from 1 to 9000 and then begin again, so i = 0 and i = 9000 both give id 1. The
        // last thousand members repeat ids 1 to 1000.
        list += (list.empty() ? "" : ",") + std::string(R"({"id":)") + std::to_string(1 + i % 9000) +
                R"(,"name":")" + name + R"(","user_role":)" + roles[i % 6] + "}";
    }
    server.on("POST", kMembersPath, jsonReply(R"({"result":0,"data":{"members":[)" + list + "]}}"));
    vqBureauTeacherMngScene* page = open();
    ASSERT_NE(nullptr, page);
    size_t members = 0;
    for (const vqBureauTeacherMngScene::Row& row : page->Rows())
        members += row.type == vqBureauTeacherMngScene::kMemberRow;
    // The full ten thousand and not nine thousand: members who share an id must not be merged.
    EXPECT_EQ(10000u, members);
    EXPECT_EQ(static_cast<int>(page->Rows().size()), page->GetListView()->GetCellCount());
}

// A child bureau: one header with its name and member count (none without members), no search, no panel.
TEST_F(StaffList, AChildBureauShowsOneCountedHeaderAndNoPanel) {
    // The expected rows write a header as one space instead of its letter. The header text
    // combines name and count through the "%s (%d people)" entry of kTexts.
    struct Case {
        std::vector<Member> members;
        std::string rows;
        std::string header;
    } const cases[] = {{{{1, "Zhao Lan", 0}, {2, "Li Ming", 0}}, " ,Li Ming,Zhao Lan", "Haizhu Bureau (2 people)"},
                       {{}, "", ""}};
    // Objects from create() are released automatically in cocos2d, so the test holds its own
    // reference to use the bureau in both cases.
    cocos2d::CCRetained<vqSchoolDepartmentInfo> child(vqSchoolDepartmentInfo::create());
    child->id = 440105;
    child->name = "Haizhu Bureau";
    child->memberCount = 2;
    for (const Case& c : cases) {
        serve(c.members);
        const size_t before = server.requestsTo(kMembersPath).size();
        cocos2d::CCScene* scene = vqBureauTeacherMngScene::scene(vqBureauTeacherMngScene::kChildBureau, 440105);
        ASSERT_NE(nullptr, scene);
        // open() does not fit here: it makes a page for the user's own bureau and pushes it at
        // once, while this page has to be given its child bureau before the scene is pushed.
        auto* page = dynamic_cast<vqBureauTeacherMngScene*>(scene->getUserObject());
        page->setChildBureau(child.get());
        harness.director().pushScene(scene);
        ASSERT_TRUE(harness.stepUntil([&] { return server.requestsTo(kMembersPath).size() > before; }));
        ASSERT_TRUE(harness.stepUntil([&] { return page->GetTeacherInfo()->membersLoaded(); }));
        harness.steps(2);
        EXPECT_EQ("440105", server.requestsTo(kMembersPath).back().formValue("zone_id"));
        std::string rows;
        for (size_t i = 0; i < page->Rows().size(); ++i) {
            const auto& row = page->Rows()[i];
            rows += (i ? "," : "") + (row.member && row.type == vqBureauTeacherMngScene::kMemberRow ? row.member->name
                                                                                                 : std::string(" "));
        }
        EXPECT_EQ(c.rows, rows);
        EXPECT_EQ(nullptr, named("sousuo", page)) << "no search bar";
        EXPECT_EQ("Haizhu Bureau", dynamic_cast<CLCText*>(named("Label_6", page))->text);
        // The case without members has no row at all, so there is no header cell to look at and no
        // member to open a panel for.
        if (!c.header.empty()) {
            auto* header = CLCBase::AsControl(page->GetListView()->GetItemAt(0));
            ASSERT_NE(nullptr, header);
            EXPECT_EQ(c.header, dynamic_cast<CLCText*>(header->FindByName("Label_21"))->text);
            // Calls the page directly instead of tapping the row, so the panel has to be withheld
            // by openMemberPanel() itself.
            page->openMemberPanel(memberOf(page, 1));
            harness.steps(2);
            EXPECT_FALSE(page->GetPanelOverlay()->isVisible()) << "no member panel";
        }
        closeAll();
    }
}

// Level 2 differs from 0 and 1 in two ways: the control for adding staff is gone, and colleagues
// get the friendship icon in place of the chat button. The user's own row never offers friendship.
TEST_F(StaffList, RowsShowTheRoleTheOwnBadgeAndChatOrFriendshipByTheLevel) {
    struct Case {
        int level;
        bool addStaff;
        bool chatOnOthers;
    } const cases[] = {{0, true, true}, {1, true, true}, {2, false, false}};
    size_t before = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        rights.level = c.level;
        vqBureauTeacherMngScene* page = open(before);
        before = server.requestsTo(kMembersPath).size();
        ASSERT_NE(nullptr, page);
        EXPECT_EQ(c.addStaff, visible(static_cast<CLCBase*>(page->rootControl), "Image_25"));
        CLCBase* own = rowOf(page, kBureauUser);
        CLCBase* other = rowOf(page, 1001);
        ASSERT_NE(nullptr, own);
        ASSERT_NE(nullptr, other);
        // The roles come from kStaff: 0x8000 for the signed-in user, 0x2000 for 1001.
        EXPECT_EQ("Administrator", dynamic_cast<CLCText*>(own->FindByName("Label_96_0"))->text);
        EXPECT_EQ("Director", dynamic_cast<CLCText*>(other->FindByName("Label_96_0"))->text);
        EXPECT_TRUE(visible(own, "Image_26_0")) << "the own badge";
        EXPECT_FALSE(visible(other, "Image_26_0"));
        EXPECT_FALSE(visible(own, "Image_85")) << "no friendship with oneself";
        EXPECT_EQ(c.chatOnOthers, visible(other, "Button_12"));
        // The two controls exclude each other, so the expectation is the plain opposite of the one
        // for the chat button.
        EXPECT_EQ(!c.chatOnOthers, visible(other, "Image_85"));
        closeAll();
    }
}

// Loads the list once with a good reply, then makes the second load fail and compares the rows
// with those of the first.
TEST_F(StaffList, AFailedReloadKeepsTheRowsAndSaysSo) {
    vqBureauTeacherMngScene* page = open();
    ASSERT_NE(nullptr, page);
    const std::string before = rowsOf(page);
    ASSERT_FALSE(before.empty());
    // Registered after open(), so the first load has already succeeded and just the reload meets
    // the error.
    server.on("POST", kMembersPath, jsonReply("not json", 500));
    dialogs.boxes.clear();
    // The flag is set and another scene is pushed and popped, which shows the page again. That
    // return is what makes it ask for its members a second time.
    page->GetMngData()->done = true;
    harness.director().pushScene(cocos2d::CCScene::create());
    harness.step();
    harness.director().popScene();
    // One request from open() and one from the reload. The dialog is awaited separately, because
    // it appears only after the reply has been handled.
    ASSERT_TRUE(harness.stepUntil([&] { return server.requestsTo(kMembersPath).size() == 2; }));
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
    EXPECT_EQ(std::vector<std::string>{"Staff unreadable"}, dialogs.boxTexts());
    EXPECT_EQ(before, rowsOf(page));
    ASSERT_NE(nullptr, rowOf(page, 1003)) << "the rows still show their members";
    EXPECT_EQ("Zhao Lan", dynamic_cast<CLCText*>(rowOf(page, 1003)->FindByName("Label_96_0_0"))->text);
}

// The cases differ in the second row: Panel_61 for oneself, Panel_61_0 for a manager looking at a
// colleague, and neither for a reader.
TEST_F(StaffList, ThePanelShowsTheCompletenessAndTheOwnLeaveRowOrTheActions) {
    struct Case {
        const char* what;
        int member;
        int level;
        std::vector<std::string> rows;
    } const cases[] = {
        {"the own panel", kBureauUser, 1, {"Panel_37", "Panel_61", "Panel_50_0_1", "Panel_72", "Panel_64_0", "Panel_68_0"}},
        {"a manager on a colleague", 1001, 1, {"Panel_37", "Panel_61_0", "Panel_50_0_1", "Panel_72", "Panel_64_0", "Panel_68_0"}},
        {"a reader on a colleague who is no friend", 1001, 2, {"Panel_37", "Panel_50_0_1", "Panel_72", "Panel_64_0", "Panel_68_0"}},
    };
    size_t before = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rights.level = c.level;
        vqBureauTeacherMngScene* page = open(before);
        before = server.requestsTo(kMembersPath).size();
        ASSERT_NE(nullptr, page);
        // Counted anew for each case because the completeness is kept per page. Cases two and
        // three open the same member 1001 on different pages, and each of them sends one request.
        const size_t asked = server.requestsTo(kExtendPath).size();
        page->openMemberPanel(memberOf(page, c.member));
        ASSERT_TRUE(harness.stepUntil([&] { return page->GetPanelList()->GetCellCount() > 0; }));
        EXPECT_TRUE(page->GetPanelOverlay()->isVisible());
        EXPECT_EQ(c.rows, panelRows(page));
        EXPECT_EQ("Profile 50%", panelText(page, "Label_44_0"));
        EXPECT_EQ(std::to_string(c.member), server.requestsTo(kExtendPath).back().formValue("UserId"));
        // A second opening takes the completeness it read.
        page->closeMemberPanel();
        EXPECT_FALSE(page->GetPanelOverlay()->isVisible());
        page->openMemberPanel(memberOf(page, c.member));
        harness.steps(3);
        // Two openings, one request: the second one must use the value already read.
        EXPECT_EQ(asked + 1, server.requestsTo(kExtendPath).size());
        EXPECT_EQ(c.level != 2, visible(panelHeader(page), "Label_44")) << "the login name for managers";
        closeAll();
    }
}

// The panel still fills when the request fails and shows 0%. The failure must not be remembered as
// a value, so the number of requests grows with each opening: 1, then 2.
TEST_F(StaffList, AFailedCompletenessIsAskedAgainAtTheNextOpening) {
    server.on("POST", kExtendPath, jsonReply("{}", 500));
    vqBureauTeacherMngScene* page = open();
    ASSERT_NE(nullptr, page);
    for (size_t opening = 1; opening <= 2; ++opening) {
        page->openMemberPanel(memberOf(page, 1001));
        ASSERT_TRUE(harness.stepUntil([&] { return page->GetPanelList()->GetCellCount() > 0; }));
        EXPECT_EQ(opening, server.requestsTo(kExtendPath).size());
        EXPECT_EQ("Profile 0%", panelText(page, "Label_44_0"));
        page->closeMemberPanel();
    }
}

// The role row can be tapped at both levels; what differs is whether the role list appears
// afterwards.
TEST_F(StaffList, OnlyManagersOpenTheRoleList) {
    for (int level : {1, 2}) {
        SCOPED_TRACE(level);
        rights.level = level;
        // The count is taken before the call, so the second round waits for its own request and
        // not for that of the first page.
        vqBureauTeacherMngScene* page = open(server.requestsTo(kMembersPath).size());
        ASSERT_NE(nullptr, page);
        page->openMemberPanel(memberOf(page, 1003));
        ASSERT_TRUE(harness.stepUntil([&] { return page->GetPanelList()->GetCellCount() > 0; }));
        tap(vqtest::FindNamed(page->GetPanelList(), "Panel_69"));
        harness.steps(3);
        EXPECT_EQ(level != 2, page->GetRoleList()->isVisible());
        closeAll();
    }
}

// The cases run in order on one member and one open panel, each starting from the role the one
// before left. From 0xA000 the first gives 0x2000 and the second 0; the refusal and the failure
// then have to leave 0 in place. Reordering the cases changes the expected values.
TEST_F(StaffList, ARoleChangesOnlyWhenThePlatformMadeIt) {
    struct Case {
        const char* what;
        const char* reply;
        int status;
        int tag;
        int role;  // the member's role bits afterwards
        bool told;
    } const cases[] = {
        {"the director", R"({"result":0})", 200, 0x2000, 0x2000, false},
        {"back to an officer clears every bit", R"({"result":0})", 200, 0, 0, false},
        {"a refusal", R"({"result":10301,"msg":"no"})", 200, 0x4000, 0, true},
        {"a failure", "oops", 500, 0x4000, 0, true},
    };
    rights.level = 1;
    vqBureauTeacherMngScene* page = open();
    ASSERT_NE(nullptr, page);
    vqUserInfo* member = memberOf(page, 1003);
    // Two bits are set at once to show that a choice replaces the whole value: picking 0x2000 must
    // also remove 0x8000.
    member->userRole = 0x2000 | 0x8000;
    page->openMemberPanel(member);
    ASSERT_TRUE(harness.stepUntil([&] { return page->GetPanelList()->GetCellCount() > 0; }));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server.on("POST", kRolePath, jsonReply(c.reply, c.status));
        dialogs.boxes.clear();
        const size_t sent = server.requestsTo(kRolePath).size();
        page->chooseRole(c.tag);
        ASSERT_TRUE(harness.stepUntil([&] { return server.requestsTo(kRolePath).size() == sent + 1; }));
        // Once the request is recorded its reply may still be on the way. The role and the dialogs
        // are final only when the page no longer reports a pending change.
        ASSERT_TRUE(harness.stepUntil([&] { return !page->IsRoleChangePending(); }));
        // The tag travels in decimal, so 0x2000 is expected as "8192".
        EXPECT_EQ(std::to_string(c.tag), server.requestsTo(kRolePath).back().formValue("edu_role"));
        EXPECT_EQ("1003", server.requestsTo(kRolePath).back().formValue("user_id"));
        EXPECT_EQ(c.role, member->userRole);
        const std::vector<std::string> boxes = dialogs.boxTexts();
        // Searches the boxes for the text instead of comparing the whole list, so other dialogs do
        // not disturb the check.
        EXPECT_EQ(c.told, std::find(boxes.begin(), boxes.end(), "Role unchanged") != boxes.end());
    }
}

// Extends the staff fixture with the two relation requests and a recorder for the notices sent to
// other users.
class StaffFriendFlow : public StaffList {
protected:
    void SetUp() override {
        // The base SetUp() has to run first: it sets level 1, which the line below replaces with
        // 2, the level at which colleagues show the friendship icon.
        StaffList::SetUp();
        server.on("GET", kBeg, jsonReply(R"({"result":0})"));
        server.on("GET", kAccept, jsonReply(R"({"result":0})"));
        rights.level = 2;
    }
    // Taps the add-friend icon of the member's row.
    void askFriendship(vqBureauTeacherMngScene* page, int memberId) {
        // A failed ASSERT leaves just this helper, not the calling test, so the tests check
        // afterwards what the tap has led to.
        CLCBase* row = rowOf(page, memberId);
        ASSERT_NE(nullptr, row);
        ASSERT_TRUE(visible(row, "Image_85"));
        tap(row->FindByName("Image_85"));
        harness.step();
    }
    // Both are GET requests with their values in the address, so the tests read them with
    // queryValue and not formValue.
    static constexpr const char* kBeg = "/rest/relation/beg.ashx";
    static constexpr const char* kAccept = "/rest/relation/act.ashx";
    vqtest::RecordingShell shell;
    vqtest::ScopedService<vqShellServices> shellRegistered{shell};
};

// The remark goes without any space; the other user hears of the request only when the server took it.
TEST_F(StaffFriendFlow, TheAddFriendIconAsksForARemarkAndSendsTheRequest) {
    // The remark takes two forms: the server gets "hello" with its spaces removed, while the
    // notice carries " hel lo " as typed, which explains the double space in the expected text.
    struct Case {
        const char* what;
        std::string reply;
        std::vector<std::string> notices;
    } const cases[] = {
        {"an accepted request", R"({"result":0})", {"1001 0 1051 0  hel lo "}},
        {"a refused request", R"({"result":3,"msg":"Not now"})", {}},
    };
    // The only known request concerns 1004, so tapping 1001 finds nothing to accept and has to
    // open the pop-up.
    session.friendRequests = {{5, kBureauUser, 1004, 1, 0, 0, 0, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server.on("GET", kBeg, jsonReply(c.reply));
        shell.friendNotices.clear();
        dialogs.boxes.clear();
        vqBureauTeacherMngScene* page = open(server.requestsTo(kMembersPath).size());
        ASSERT_NE(nullptr, page);
        const size_t sent = server.requestsTo(kBeg).size();
        vqMemberFriendFlow* flow = page->GetFriendFlow();
        ASSERT_NE(nullptr, flow);
        askFriendship(page, 1001);
        ASSERT_TRUE(flow->IsOpen());
        EXPECT_TRUE(people.opened.empty()) << "the pop-up, not the person page";
        FindChildAs<CLCEdit>(flow->GetPanel(), "i_am")->SetText(" hel lo ");
        tap("button_send_out", flow->GetPanel());
        // Holds for both cases, since the pop-up closes after a refusal too.
        ASSERT_TRUE(harness.stepUntil([&] { return !flow->IsBusy() && !flow->IsOpen(); }));
        ASSERT_EQ(sent + 1, server.requestsTo(kBeg).size());
        EXPECT_EQ("1001", server.requestsTo(kBeg).back().queryValue("uid"));
        EXPECT_EQ("hello", server.requestsTo(kBeg).back().queryValue("remark"));
        EXPECT_EQ(c.notices, shell.friendNotices);
        EXPECT_EQ(c.notices.empty() ? 1u : 0u, dialogs.boxes.size()) << "a refusal is shown";
        EXPECT_EQ(page, harness.director().getRunningScene()->getUserObject());
        closeAll();
    }
}

TEST_F(StaffFriendFlow, CancelClosesThePopUpAndAUsersOwnRequestIsNoneToAccept) {
    // The user asked Zhang Wei himself: a tap asks again instead of accepting.
    session.friendRequests = {{6, kBureauUser, 1004, 1, 0, 2, 0, ""}};
    vqBureauTeacherMngScene* page = open();
    ASSERT_NE(nullptr, page);
    vqMemberFriendFlow* flow = page->GetFriendFlow();
    askFriendship(page, 1004);
    ASSERT_TRUE(flow->IsOpen());
    tap("button_cancel", flow->GetPanel());
    harness.step();
    EXPECT_FALSE(flow->IsOpen());
    // Some further steps give a request sent late the chance to be recorded before the test claims
    // that there was none.
    harness.steps(3);
    EXPECT_TRUE(server.requestsTo(kAccept).empty());
    EXPECT_TRUE(server.requestsTo(kBeg).empty());
}

// An acceptance the platform refuses changes nothing here; a request to someone who had asked too reads the
// friends again, since the platform may have made them friends at once.
TEST_F(StaffFriendFlow, ARefusedAcceptanceChangesNothingAndACrossedRequestReadsTheFriendsAgain) {
    server.on("GET", kAccept, jsonReply(R"({"result":3,"msg":"Gone"})"));
    // The fourth value tells the direction: 2 in a request made to the user, as here, and 1 in the
    // user's own. A tap on this member therefore tries to accept.
    session.friendRequests = {{77, kBureauUser, 1001, 2, 0, 2, 0, ""}};
    vqBureauTeacherMngScene* page = open();
    ASSERT_NE(nullptr, page);
    askFriendship(page, 1001);
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
    EXPECT_TRUE(session.accepted.empty());
    EXPECT_TRUE(shell.friendNotices.empty());
    EXPECT_EQ(page, harness.director().getRunningScene()->getUserObject());

    // The user's own request to Zhang Wei comes first, his open one to the user after it.
    session.friendRequests = {{8, kBureauUser, 1004, 1, 0, 0, 0, ""}, {9, kBureauUser, 1004, 2, 0, 0, 0, ""}};
    // Forgets the earlier calls, so that the count at the end covers the crossed request alone.
    session.calls.clear();
    // Goes on with the same page, which the refused acceptance has left open. With the user's own
    // request first in the list, the tap opens the pop-up instead of accepting.
    askFriendship(page, 1004);
    vqMemberFriendFlow* flow = page->GetFriendFlow();
    ASSERT_TRUE(flow->IsOpen());
    tap("button_send_out", flow->GetPanel());
    ASSERT_TRUE(harness.stepUntil([&] { return !flow->IsBusy() && !flow->IsOpen(); }));
    EXPECT_EQ(1, std::count(session.calls.begin(), session.calls.end(), "read friends"));
}

// Accepting Wang Fang's open request marks it, tells her, reads the friends again and then closes the list.
TEST_F(StaffFriendFlow, AnOpenRequestIsAcceptedAtOnceAndTheListClosesOnceTheFriendsAreRead) {
    session.friendRequests = {{77, kBureauUser, 1001, 2, 0, 2, 0, "hi"}};
    // While this is set, answers wait in the session until answerAll(), which lets the test look
    // at the page between the acceptance and the arrival of the friends.
    session.holding = true;
    // Gives the page a scene to return to, by which the test recognises that the list has closed.
    cocos2d::CCScene* below = cocos2d::CCScene::create();
    harness.director().pushScene(below);
    vqBureauTeacherMngScene* page = open();
    ASSERT_NE(nullptr, page);
    // The page's scene is popped before the test ends; this reference keeps the page alive beyond
    // that.
    cocos2d::CCRetained<vqBureauTeacherMngScene> held(page);
    askFriendship(page, 1001);
    EXPECT_FALSE(page->GetFriendFlow()->IsOpen());
    ASSERT_TRUE(harness.stepUntil([&] { return !session.waiting.empty(); }));
    ASSERT_EQ(1u, server.requestsTo(kAccept).size());
    EXPECT_EQ("1001", server.requestsTo(kAccept).back().queryValue("uid"));
    EXPECT_EQ("1", server.requestsTo(kAccept).back().queryValue("tag")) << "bit 1 cleared, bit 0 set";
    EXPECT_EQ(std::vector<int>{77}, session.accepted);
    // The notice holds the member, the request's id 77 and an empty remark, hence the space at the
    // end. The "hi" of the request is not sent back.
    EXPECT_EQ(std::vector<std::string>{"1001 77 1051 1 "}, shell.friendNotices);
    EXPECT_EQ(page, harness.director().getRunningScene()->getUserObject()) << "open until the friends are read";
    session.answerAll();
    harness.step();
    EXPECT_EQ(below, harness.director().getRunningScene());
    session.holding = false;
}

}  // namespace
