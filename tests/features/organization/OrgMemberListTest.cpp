/*
 * Drives the organization member list screen against a fake platform server and checks paging, row
 * order, odd replies, reloading and the search box. The GET handler builds each page from
 * memberCount and total, or sends reply as it stands, so a test steers the server by setting those
 * fields before the request goes out. Each test calls start(), then open(), which pushes the scene
 * and lets the first page arrive. scrollToEnd() brings in the next page, and rows() and
 * memberRows() turn the list into values that can be compared.
 */
#include "features/organization/members/vqNewOrganizationUserListScene.h"
#include "features/organization/records/vqNewOrganizationMemberInfo.h"
#include "tests/features/organization/OrgFixture.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr const char* kMembers = "/platform/school/getdepartmemberlist";

class OrgMemberList : public vqtest::OrgFixture {
protected:
    void SetUp() override {
        server.on("GET", kMembers, [this](const vqtest::RecordedRequest& request) {
            // A non-empty reply goes out for every page, whatever start and count ask for.
            if (!reply.empty())
                return vqtest::jsonReply(reply);
            const int start = std::atoi(request.queryValue("start").c_str());
            const int count = std::atoi(request.queryValue("count").c_str());
            std::string list;
            // The page ends at the smaller of memberCount and start + count: start 40 and count 20
            // with 45 members give ids 4040 to 4044. A start at or past memberCount gives an empty
            // list.
            for (int i = start; i < std::min(memberCount, start + count); ++i)
                list += (i > start ? "," : "") + std::string(R"({"user_id":)") + std::to_string(4000 + i) +
                        R"(,"title":1,"is_admin":)" + (i == 0 ? "true" : "false") + "}";
            // The total is sent apart from the rows, so a test can make the two disagree.
            return vqtest::jsonReply(R"({"result":0,"data":{"total":)" + std::to_string(total) +
                                     R"(,"memberlist":[)" + list + "]}}");
        });
        server.on("POST", "/platform/school/getmemberdata",
                  vqtest::jsonReply(R"({"result":0,"data":{"member_data":{"title":2}}})"));
    }
    vqNewOrganizationUserListScene* open(int departId = 11) {
        cocos2d::CCScene* scene = vqNewOrganizationUserListScene::scene(departId);
        auto* list = static_cast<vqNewOrganizationUserListScene*>(scene->getUserObject());
        list->setTitle("Teaching office");
        // The screen reports a change through this flag, and the test reads it as *caller.
        list->changedFlag = caller;
        harness.director().pushScene(scene);
        harness.step();
        settle();
        return running<vqNewOrganizationUserListScene>();
    }
    // The rows: "add", "count: <text>", or the member's id.
    static std::vector<std::string> rows(vqNewOrganizationUserListScene* screen) {
        std::vector<std::string> shown;
        CLCListView* list = screen->GetList();
        for (int i = 0; i < list->GetCellCount(); ++i) {
            // The two fixed rows are told apart by pointer first, because the last branch casts a
            // row's user data to a member record without checking it.
            cocos2d::CCNode* node = list->GetItemAt(i);
            if (node == screen->addRow)
                shown.push_back("add");
            else if (node == screen->countRow)
                shown.push_back("count: " + textOf(screen->countRow, "Label_63_0"));
            else if (auto* row = dynamic_cast<CLCBase*>(node))
                shown.push_back(
                    std::to_string(static_cast<vqNewOrganizationMemberInfo*>(row->getUserData())->userId));
        }
        return shown;
    }
    size_t memberRows(vqNewOrganizationUserListScene* screen) {
        // The add and count rows are left out: 22 cells with two fixed rows are 20 members.
        return static_cast<size_t>(screen->GetList()->GetCellCount() - screen->fixedRows);
    }
    void scrollToEnd(vqNewOrganizationUserListScene* screen) {
        screen->GetList()->listView->ScrollToEnd(false);
        // The list checks for the end of its rows every 0.1 s.
        harness.advance(0.2f);
        // This holds at once when the scroll asked for no page, so the helper also works past the
        // last page.
        harness.stepUntil([&] { return !screen->GetPages().IsLoading(); });
        settle();
    }

    int memberCount = 45;
    int total = 45;
    std::string reply;
    vqOrgChangedFlag caller = MakeChangedFlag();
};

TEST_F(OrgMemberList, FortyFiveMembersComeTwentyAtATime) {
    start();
    vqNewOrganizationUserListScene* screen = open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(textOf(named("ding"), "Label_3"), "Teaching office");
    std::vector<std::string> first = rows(screen);
    ASSERT_GE(first.size(), 3u);
    EXPECT_EQ(first[0], "add") << "full management adds members";
    EXPECT_EQ(first[1], "count: 45 members");
    EXPECT_EQ(first[2], "4000");
    std::vector<size_t> counts{memberRows(screen)};
    scrollToEnd(screen);
    counts.push_back(memberRows(screen));
    scrollToEnd(screen);
    counts.push_back(memberRows(screen));
    // The third page brings five rows. Being shorter than the 20 asked for, it ends the paging, so
    // the fourth scroll sends nothing.
    EXPECT_EQ(counts, (std::vector<size_t>{20, 40, 45}));
    EXPECT_EQ(queryOf(kMembers, 2), "school_id=501&depart_id=11&start=40&count=20");
    scrollToEnd(screen);
    EXPECT_EQ(server.requestsTo(kMembers).size(), 3u) << "paging is off after a short page";
}

// A first page of exactly 20 does not show that the list has ended. A second request is needed,
// and its empty page stops the paging.
TEST_F(OrgMemberList, ExactlyAFullPageAsksOnceMoreThenStops) {
    start();
    memberCount = 20;
    total = 20;
    vqNewOrganizationUserListScene* screen = open();
    scrollToEnd(screen);
    EXPECT_EQ(server.requestsTo(kMembers).size(), 2u);
    EXPECT_EQ(memberRows(screen), 20u);
    scrollToEnd(screen);
    EXPECT_EQ(server.requestsTo(kMembers).size(), 2u);
}

TEST_F(OrgMemberList, WithoutFullManagementTheCountRowComesFirst) {
    start(vqSchoolMgrRightsServices::kNoManagement);
    memberCount = 1;
    // One member is sent with a total of 7, so the count row can only have its number from the
    // total.
    total = 7;
    vqNewOrganizationUserListScene* screen = open();
    EXPECT_EQ(rows(screen), (std::vector<std::string>{"count: 7 members", "4000"})) << "the server's total";
}

// An object in place of the member array gives no rows, and a total of -3 shows as 0. A total of
// 99999999999 is cut to 2147483647, the largest 32-bit int, and of the ids 0, -4 and 12 only the
// positive one gets a row.
TEST_F(OrgMemberList, BadListsShowNoMembersAndASaneCount) {
    start();
    struct Case {
        std::string reply;
        std::vector<std::string> rows;
    } const cases[] = {
        {R"({"result":0,"data":{"total":-3,"memberlist":{"user_id":1}}})", {"add", "count: 0 members"}},
        {R"({"result":0,"data":{"total":99999999999,"memberlist":[{"user_id":0},{"user_id":-4},{"user_id":12}]}})",
         {"add", "count: 2147483647 members", "12"}},
    };
    for (const Case& c : cases) {
        reply = c.reply;
        vqNewOrganizationUserListScene* screen = open();
        EXPECT_EQ(rows(screen), c.rows) << c.reply;
        // Popping the screen lets the next case open a new one that reads its own reply.
        harness.director().popScene();
        harness.step();
    }
}

TEST_F(OrgMemberList, AChangedMemberReloadsFromTheFirstPageAndTellsTheCaller) {
    start();
    vqNewOrganizationUserListScene* screen = open();
    scrollToEnd(screen);
    ASSERT_EQ(memberRows(screen), 40u);
    *screen->needsReload = true;
    memberCount = 3;
    total = 3;
    // Covering the screen with an empty scene and popping that scene makes the list appear again,
    // which is when it acts on needsReload.
    harness.director().pushScene(cocos2d::CCScene::create());
    harness.step();
    harness.director().popScene();
    harness.step();
    settle();
    EXPECT_TRUE(*caller);
    // Requests 0 and 1 were the two pages read before the change, so index 2 is the reload, and
    // its start is back at 0.
    EXPECT_EQ(queryOf(kMembers, 2), "school_id=501&depart_id=11&start=0&count=20");
    EXPECT_EQ(rows(screen), (std::vector<std::string>{"add", "count: 3 members", "4000", "4001", "4002"}));
}

TEST_F(OrgMemberList, ASearchOfSpacesIsRefused) {
    start();
    open();
    auto* field = dynamic_cast<CLCEdit*>(named("TextField_69"));
    ASSERT_NE(field, nullptr);
    field->SetText("   ");
    click(static_cast<CLCBase*>(named("Button_70")));
    EXPECT_EQ(dialogs.boxTexts().back(), "Type a keyword");
}

}  // namespace
