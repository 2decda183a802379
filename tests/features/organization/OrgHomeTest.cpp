/*
 * Runs the organisation home screen through its list of departments and members, its paging, title
 * reads, menu, search and reloading on return. Both member paths answer from firstPage or nextPage
 * depending on the start parameter, and title reads answer from memberData. rows() turns the list
 * into strings, so a test compares what the user would see in one step. Page reads are awaited
 * with settle(), while title reads are awaited by their number and by vqClassMgrWaiting::Count()
 * falling to 0.
 */
#include "features/classmgr/public/vqClassMgrWaiting.h"
#include "features/organization/home/vqNewOrganizationHomeScene.h"
#include "features/organization/records/vqNewOrganizationMemberInfo.h"
#include "features/organization/search/vqNewOrganizationSearchScene.h"
#include "features/organization/titles/vqNewOrganizationTitleListScene.h"
#include "tests/features/organization/OrgFixture.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// Asked for the school itself, which is opened with departId 0, and without a depart_id.
// Departments are read from kDepartment.
constexpr const char* kSpare = "/platform/school/getsparememberlist";
constexpr const char* kDepartment = "/platform/school/getdepartmemberlist";
constexpr const char* kMemberData = "/platform/school/getmemberdata";

// A page of members from firstId on; a department's page marks the first as its administrator.
std::string page(int count, int firstId = 2000, int title = 1) {
    std::string members;
    // page(2) gives the ids 2000 and 2001 with the first marked; page(0) gives an empty list,
    // which ends the paging.
    for (int i = 0; i < count; ++i)
        members += (i ? "," : "") + std::string(R"({"user_id":)") + std::to_string(firstId + i) +
                   R"(,"role":32,"title":)" + std::to_string(title) + R"(,"in_time":1,"is_admin":)" +
                   (i == 0 ? "true" : "false") + "}";
    // total repeats the size of this page and not the sum over pages: page(20) says 20 even where
    // a second page follows.
    return R"({"result":0,"data":{"total":)" + std::to_string(count) + R"(,"memberlist":[)" + members + "]}}";
}

class OrgHome : public vqtest::OrgFixture {
protected:
    void SetUp() override {
        // Any start other than 0 gets nextPage, so a third page would bring the second one's
        // members again.
        server.on("GET", kSpare, [this](const vqtest::RecordedRequest& request) {
            return vqtest::jsonReply(request.queryValue("start") == "0" ? firstPage : nextPage);
        });
        server.on("GET", kDepartment, [this](const vqtest::RecordedRequest& request) {
            return vqtest::jsonReply(request.queryValue("start") == "0" ? firstPage : nextPage);
        });
        // Gives the same title whichever member is asked about.
        server.on("POST", kMemberData,
                  [this](const vqtest::RecordedRequest&) { return vqtest::jsonReply(memberData); });
    }
    // Unlike the detail tests this does not load a tree first: the screen gets it from the
    // fixture's getorgandefine handler.
    vqNewOrganizationHomeScene* open(int departId = 0) {
        harness.director().pushScene(vqNewOrganizationHomeScene::scene(departId));
        harness.step();
        settle();
        return running<vqNewOrganizationHomeScene>();
    }
    // What the list shows, row by row: a department's name or a member's id and title ("-" hidden).
    std::vector<std::string> rows(vqNewOrganizationHomeScene* home) {
        std::vector<std::string> shown;
        CLCListView* list = home->GetList();
        for (int i = 0; i < list->GetCellCount(); ++i) {
            auto* row = dynamic_cast<CLCBase*>(list->GetItemAt(i));
            // Keeps a place for a row that is no CLCBase, so the rows after it stay at their
            // index.
            if (!row) {
                shown.push_back("?");
                continue;
            }
            // Label_24 exists in department rows and tells them from member rows. Such a row reads
            // "Teaching office 1 parts 2 people": name, sub-departments, members.
            if (row->FindByName("Label_24")) {
                shown.push_back(textOf(row, "Label_24") + " " +
                                textOf(row->FindByName("Panel_36"), "Label_26") + " " +
                                textOf(row->FindByName("Panel_35"), "Label_25"));
                continue;
            }
            // A row without a member shows as id 0 instead of being read through a null pointer.
            auto* member = static_cast<vqNewOrganizationMemberInfo*>(row->getUserData());
            CLCBase* title = row->FindByName("Label_30_0");
            // A member whose title is hidden and who is marked reads "2000 - admin"; with the
            // title shown it is "2000 Head of year admin".
            shown.push_back(std::to_string(member ? member->userId : 0) + " " +
                            (title && title->isVisible() ? textOf(row, "Label_30_0") : "-") +
                            (row->FindByName("Image_76")->isVisible() ? " admin" : ""));
        }
        return shown;
    }
    void scrollToEnd(vqNewOrganizationHomeScene* home) {
        home->GetList()->listView->ScrollToEnd(false);
        // The list checks for the end of its rows every 0.1 s.
        harness.advance(0.2f);
        settle();
    }

    std::string firstPage = page(2);
    std::string nextPage = page(0);
    // Title 2 is "Head of year" while page() writes title 1, "Principal", so a row's text shows
    // whether its title came from the page or from the member's own read.
    std::string memberData = R"({"result":0,"data":{"member_data":{"title":2}}})";
};

TEST_F(OrgHome, TheSchoolShowsItsDepartmentsThenItsSpareMembersWithTitles) {
    start();
    vqNewOrganizationHomeScene* home = open(0);
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(server.requestsTo("/platform/school/getorgandefine").size(), 1u);
    EXPECT_EQ(queryOf(kSpare), "school_id=501&start=0&count=20");
    EXPECT_EQ(textOf(named("Panel_78"), "Label_79"), "Demo School");
    // Member 2000 is marked as administrator in the page, yet its row has no " admin" here: the
    // mark shows in a department's list but not in the school's.
    EXPECT_EQ(rows(home),
              (std::vector<std::string>{"Teaching office 1 parts 2 people", "General office 0 parts 1 people",
                                        "2000 Principal", "2001 Principal"}));
    EXPECT_TRUE(server.requestsTo(kMemberData).empty()) << "the root's page carries the titles";
    EXPECT_TRUE(named("Button_80", named("ding"))->isVisible()) << "full management has the menu";
}

TEST_F(OrgHome, ADepartmentReadsEachTitleAndShowsItInItsRow) {
    start();
    vqNewOrganizationHomeScene* home = open(11);
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(queryOf(kDepartment), "school_id=501&depart_id=11&start=0&count=20");
    ASSERT_TRUE(waitForRequests(kMemberData, 2));
    // Having the requests at the server is not enough, as their replies may still be on the way.
    // The count reaches 0 when they were taken in.
    harness.stepUntil([&] { return vqClassMgrWaiting::Count() == 0; });
    harness.steps(2);
    EXPECT_EQ(rows(home), (std::vector<std::string>{"Mathematics group 0 parts 1 people",
                                                    "2000 Head of year admin", "2001 Head of year"}));
    // A set, because the two reads may arrive in either order.
    std::set<std::string> asked;
    for (const vqtest::RecordedRequest& request : server.requestsTo(kMemberData))
        asked.insert(request.formValue("user_id") + "@" + request.formValue("school_id"));
    EXPECT_EQ(asked, (std::set<std::string>{"2000@501", "2001@501"}));
}

TEST_F(OrgHome, AFailedTitleReadLowersTheIndicatorAndIsAskedAgainOnReturn) {
    start();
    memberData = R"({"result":5,"msg":"later"})";
    vqNewOrganizationHomeScene* home = open(11);
    ASSERT_TRUE(waitForRequests(kMemberData, 2));
    harness.stepUntil([&] { return vqClassMgrWaiting::Count() == 0; });
    // The result of stepUntil is not looked at above, so the count is checked once more on its
    // own.
    EXPECT_EQ(vqClassMgrWaiting::Count(), 0);
    // Index 0 is the row of "Mathematics group", so the first member is at 1. Its title stays
    // hidden after the failed read.
    EXPECT_EQ(rows(home)[1], "2000 - admin");

    memberData = R"({"result":0,"data":{"member_data":{"title":2}}})";
    // Covering the home with an empty scene and uncovering it makes it the running scene again,
    // which is when it asks for missing titles.
    harness.director().pushScene(cocos2d::CCScene::create());
    harness.step();
    harness.director().popScene();
    harness.step();
    // The two failed reads count as well, so 4 stands for two new ones.
    ASSERT_TRUE(waitForRequests(kMemberData, 4));
    harness.stepUntil([&] { return vqClassMgrWaiting::Count() == 0; });
    harness.steps(2);
    EXPECT_EQ(rows(home)[1], "2000 Head of year admin");
}

TEST_F(OrgHome, AClosedHomeIsLetGoWhileItsTitleReadsAreOnTheirWay) {
    start();
    // Takes the place of the handler from SetUp. The replies stay at the server until
    // server.release(), so the reads are still open when the home closes.
    server.on("POST", kMemberData, [](const vqtest::RecordedRequest&) {
        vqtest::CannedReply held = vqtest::jsonReply(R"({"result":0,"data":{"member_data":{"title":2}}})");
        held.holdUntilReleased = true;
        return held;
    });
    harness.director().pushScene(vqNewOrganizationHomeScene::scene(11));
    harness.step();
    // The title reads hold the waiting box up: the test waits for them, not for the box.
    ASSERT_TRUE(waitForRequests(kMemberData, 2));
    auto* home = running<vqNewOrganizationHomeScene>();
    ASSERT_NE(home, nullptr);
    // Keeps the object alive past the pop so that its count can be read afterwards.
    home->retain();
    harness.director().popScene();
    harness.steps(3);
    // The test's own retain is the 1. A higher count would mean that an open title read keeps the
    // closed home alive.
    EXPECT_EQ(home->retainCount(), 1u) << "nothing but the test holds the closed home";
    EXPECT_EQ(vqClassMgrWaiting::Count(), 0);
    // Comes before server.release(), so the late replies arrive when the home is already gone; the
    // steps after it give them the chance to be delivered.
    home->release();
    server.release();
    harness.steps(3);
}

TEST_F(OrgHome, PagesFollowWhileTheyAreFull) {
    start();
    struct Case {
        int first;
        int second;
        std::vector<std::string> asked;
        // The leading 2 is the two department rows of kOrgTree, which stand above the members.
        size_t rows;
    } const cases[] = {
        {20, 0, {"school_id=501&start=0&count=20", "school_id=501&start=20&count=20"}, 2 + 20},
        {20, 5, {"school_id=501&start=0&count=20", "school_id=501&start=20&count=20"}, 2 + 25},
        {19, 0, {"school_id=501&start=0&count=20"}, 2 + 19},
    };
    for (const Case& c : cases) {
        firstPage = page(c.first);
        // Starts at 3000 so that its ids do not overlap with the first page's 2000 to 2019.
        nextPage = page(c.second, 3000);
        // The server's record runs on through the cases, so each case looks only at the requests
        // after this count.
        const size_t before = server.requestsTo(kSpare).size();
        vqNewOrganizationHomeScene* home = open(0);
        ASSERT_NE(home, nullptr);
        scrollToEnd(home);
        // The second scroll would bring out one request too many if the list did not know it had
        // ended.
        scrollToEnd(home);
        std::vector<std::string> asked;
        for (size_t i = before; i < server.requestsTo(kSpare).size(); ++i)
            asked.push_back(queryOf(kSpare, i));
        EXPECT_EQ(asked, c.asked) << c.first << "+" << c.second;
        EXPECT_EQ(rows(home).size(), c.rows);
        harness.director().popScene();
        harness.step();
    }
}

TEST_F(OrgHome, AFailedPageIsToldAndTheNextShowNextAsksAgain) {
    start();
    firstPage = page(20);
    vqNewOrganizationHomeScene* home = open(0);
    nextPage = R"({"result":9,"msg":"Server busy"})";
    scrollToEnd(home);
    EXPECT_EQ(dialogs.boxTexts().back(), "Server busy");
    // If the loading state outlived the failure, the repeated scroll below could not ask again.
    EXPECT_FALSE(home->GetPages().IsLoading());
    nextPage = page(3, 3000);
    // Going back to the top first makes the next scroll arrive at the end anew.
    home->GetList()->listView->ScrollToBeginning(false);
    harness.steps(3);
    scrollToEnd(home);
    // The first page, the failed second and its repeat. The failed one added no rows, so 20 and 3
    // members stand below the 2 departments.
    EXPECT_EQ(server.requestsTo(kSpare).size(), 3u);
    EXPECT_EQ(rows(home).size(), 2u + 23u);
}

TEST_F(OrgHome, OnlyFullManagementHasTheMenuWhichOpensItsItemsAMomentLater) {
    start(vqSchoolMgrRightsServices::kNoManagement);
    open(0);
    EXPECT_FALSE(named("Button_80", named("ding"))->isVisible());
    harness.director().popScene();
    harness.step();

    // The level is changed before another home is opened; the first one was popped above.
    rights.level = vqSchoolMgrRightsServices::kFullManagement;
    vqNewOrganizationHomeScene* home = open(0);
    click(static_cast<CLCBase*>(named("Button_80", named("ding"))));
    ASSERT_NE(home->GetMenuScene(), nullptr);
    CLCListView* menu = dynamic_cast<CLCListView*>(named("ListView_82"));
    ASSERT_NE(menu, nullptr);
    std::vector<std::string> items;
    for (int i = 0; i < menu->GetCellCount(); ++i)
        items.push_back(static_cast<CLCBase*>(menu->GetItemAt(i))->name);
    EXPECT_EQ(items, (std::vector<std::string>{"Panel_83", "Panel_96", "Panel_97", "Panel_99", "Panel_98"}));

    // Row 2 is Panel_97, the third of the items listed above. The tap is fired at the list itself,
    // not through a click on the row.
    menu->listView->Fire(CListView::kRowTapped, menu->GetItemAt(2), nullptr);
    harness.step();
    EXPECT_EQ(running<vqNewOrganizationHomeScene>(), home) << "the menu closed";
    // The chosen item opens after a delay: not by 0.05 s, but by 0.15 s in all. The menu is
    // already gone by then.
    harness.advance(0.05f);
    EXPECT_EQ(running<vqNewOrganizationHomeScene>(), home) << "not yet";
    harness.advance(0.1f);
    harness.step();
    EXPECT_NE(running<vqNewOrganizationTitleListScene>(), nullptr) << "the job titles opened";
    EXPECT_EQ(home->menuTag, vqNewOrganizationHomeScene::kMenuJobTitles);
}

TEST_F(OrgHome, AKeywordOfSpacesIsRefused) {
    start();
    open(0);
    auto* field = dynamic_cast<CLCEdit*>(named("TextField_69"));
    ASSERT_NE(field, nullptr);
    field->SetText(" \t  ");
    click(static_cast<CLCBase*>(named("Button_70")));
    EXPECT_EQ(dialogs.boxTexts().back(), "Type a keyword");
    // Surrounding blanks are cut and the rest is searched for, so "  li " arrives as "li".
    field->SetText("  li ");
    click(static_cast<CLCBase*>(named("Button_70")));
    harness.step();
    auto* search = running<vqNewOrganizationSearchScene>();
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(search->GetSearchText(), "li") << "the search gets the trimmed keyword";
}

TEST_F(OrgHome, ReturningChangedReloadsThisHomeAndMarksTheOneBelow) {
    start();
    vqNewOrganizationHomeScene* school = open(0);
    ASSERT_NE(school, nullptr);
    auto* department = static_cast<CLCBase*>(school->GetList()->GetItemAt(0));
    // Opens "Teaching office", the first row, as a second home on top of the school's.
    click(static_cast<CLCBase*>(department->FindByName("Panel_36")->FindByName("Button_28")));
    settle();
    vqNewOrganizationHomeScene* nested = running<vqNewOrganizationHomeScene>();
    ASSERT_NE(nested, school);
    EXPECT_EQ(nested->departId, 11);

    // Renames 11 and 12, drops 13 and gives no num values, so the new rows show 0 people.
    tree = R"({"titles":{},"num":5,"root":{"id":501,"name":"Demo School","subs":[{"id":11,"name":"Teaching",)"
           R"("subs":[{"id":12,"name":"Maths"}]}]}})";
    GetSessionInfoServices().LoadOrganDefine(tree, true);
    *nested->GetChangedFlag() = true;
    // The flag alone reloads nothing yet; the home acts on it when it is uncovered again.
    harness.director().pushScene(cocos2d::CCScene::create());
    harness.step();
    harness.director().popScene();
    harness.step();
    settle();
    EXPECT_EQ(rows(nested).front(), "Maths 0 parts 0 people");
    EXPECT_EQ(server.requestsTo(kDepartment).size(), 2u) << "its members are read again";
    // Lowered by the reload, so that coming back another time does not read the members again for
    // the same change.
    EXPECT_FALSE(*nested->GetChangedFlag());

    // The test never touched the school's own flag. That it reloads now shows that the nested home
    // passed the change down.
    harness.director().popScene();
    harness.step();
    settle();
    EXPECT_EQ(rows(school).front(), "Teaching 1 parts 0 people") << "the home below reloads in turn";
    EXPECT_EQ(server.requestsTo(kSpare).size(), 2u);
}

// Id 77 is not in the tree. Unlike the detail screen, the home stays open, with its header panel
// hidden and an empty list, and asks for no members.
TEST_F(OrgHome, ADepartmentTheTreeDoesNotHoldShowsNothing) {
    start();
    vqNewOrganizationHomeScene* home = open(77);
    ASSERT_NE(home, nullptr);
    EXPECT_FALSE(named("Panel_78")->isVisible());
    EXPECT_EQ(home->GetList()->GetCellCount(), 0);
    EXPECT_TRUE(server.requestsTo(kDepartment).empty());
}

}  // namespace
