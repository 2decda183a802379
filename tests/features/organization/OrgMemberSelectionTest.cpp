/*
 * Runs the member selection scene against a fake platform and checks what it loads, marks, hands
 * back and saves. The route handlers read memberCount, pageReply and saveReply when a request
 * arrives, so a test changes the next answer by assigning those fields. open() points the scene at
 * the fixture's chosen, chosenOne and caller, pushes it and settles; the test then scrolls, ticks
 * boxes by user id, and confirms or pops. The server keeps its requests for a whole test, so
 * looping tests note the count before each case and compare against it.
 */
#include "features/organization/members/vqNewOrganizationUserSelectScene.h"
#include "features/organization/vqOrgScreens.h"
#include "tests/features/organization/OrgFixture.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCCheckButton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace vqtest;

// Asked when departId is -1; a selection opened with a department id asks kDepartment instead.
constexpr const char* kWhole = "/platform/school/getorganmemberlist";
constexpr const char* kDepartment = "/platform/school/getdepartmemberlist";
constexpr const char* kSaveMembers = "/platform/school/setdepartmentmembers";
constexpr const char* kSaveAdmin = "/platform/school/setdepartadmin";
// Ids run without gaps from here, so a member's row is its id minus kFirstId. boxOf() and
// checked() both depend on that.
constexpr int kFirstId = 4000;

// A member selection over a school of memberCount members (ids from 4000), 20 a page.
class OrgMemberSelection : public OrgFixture {
protected:
    // Both list paths share one handler, so department 11 has the same members as the whole
    // school; only the recorded path and query tell which list was asked for.
    void SetUp() override {
        start();
        for (const char* path : {kWhole, kDepartment}) {
            server.on("GET", path, [this](const RecordedRequest& request) {
                // A non-empty pageReply replaces the built page, which is how a test makes a page
                // fail. Clearing it brings the real pages back.
                if (!pageReply.empty())
                    return jsonReply(pageReply);
                const int start = std::atoi(request.queryValue("start").c_str());
                const int count = std::atoi(request.queryValue("count").c_str());
                // The page is cut at memberCount: with 45 members, start=40 and count=20 give
                // indexes 40 to 44, so five entries. The total sent beside it is still 45, and a
                // start past the end gives an empty list.
                std::string list;
                for (int i = start; i < std::min(memberCount, start + count); ++i)
                    list += (i > start ? "," : "") + std::string(R"({"user_id":)") + std::to_string(kFirstId + i) +
                            R"(,"title":1})";
                return jsonReply(R"({"result":0,"data":{"total":)" + std::to_string(memberCount) +
                                 R"(,"memberlist":[)" + list + "]}}");
            });
        }
        for (const char* path : {kSaveMembers, kSaveAdmin})
            server.on("POST", path, [this](const RecordedRequest&) { return jsonReply(saveReply); });
    }
    // The fields are set before the push because the first request already depends on departId.
    // targetDepartId is separate: it is the department a save is for, while departId picks the
    // list shown.
    vqNewOrganizationUserSelectScene* open(bool multiple, int action, int departId = -1) {
        auto* screen = vqNewOrganizationUserSelectScene::create();
        EXPECT_NE(nullptr, screen);
        if (!screen)
            return nullptr;
        screen->multiSelect = multiple;
        screen->action = action;
        screen->departId = departId;
        screen->targetDepartId = 11;
        screen->resultIds = &chosen;
        screen->resultId = &chosenOne;
        screen->changedFlag = caller;
        harness.director().pushScene(CEasyScene::SceneHolding(screen));
        harness.step();
        settle();
        // Gives the scene that really runs, so a selection that did not come up is noticed by the
        // caller's null check.
        return running<vqNewOrganizationUserSelectScene>();
    }
    // The advance covers two of the list's check intervals, so at least one check falls inside it
    // whatever the timer stood at.
    void scrollToEnd(vqNewOrganizationUserSelectScene* screen) {
        screen->GetList()->listView->ScrollToEnd(false);
        // The list checks for the end of its rows every 0.1 s.
        harness.advance(0.2f);
        settle();
    }
    // Null when the member has no box yet: with 20 boxes, id 4025 has index 25. An id below
    // kFirstId wraps to a huge size_t and fails the same bound check.
    CLCCheckButton* boxOf(vqNewOrganizationUserSelectScene* screen, int userId) {
        const auto& boxes = screen->GetCheckBoxes();
        const size_t index = static_cast<size_t>(userId - kFirstId);
        return index < boxes.size() ? boxes[index] : nullptr;
    }
    // The assertion leaves only this helper, so after a missing box the calling test still runs
    // on.
    void tick(vqNewOrganizationUserSelectScene* screen, int userId) {
        CLCCheckButton* box = boxOf(screen, userId);
        ASSERT_NE(nullptr, box);
        // The event is fired on the box directly, so the row does not have to be scrolled into
        // view first.
        box->event.Fire(vqEvents::kClicked, box, nullptr);
        harness.step();
    }
    // Ids come in row order, whatever the order of ticking; the order of choice is in
    // screen->selection.
    std::vector<int> checked(vqNewOrganizationUserSelectScene* screen) {
        std::vector<int> ids;
        for (size_t i = 0; i < screen->GetCheckBoxes().size(); ++i) {
            if (screen->GetCheckBoxes()[i]->checked)
                ids.push_back(kFirstId + static_cast<int>(i));
        }
        return ids;
    }
    // The placeholder keeps a missing label apart from one with an empty text.
    std::string selectedCount() {
        auto* label = dynamic_cast<CLCText*>(named("Label_171_0"));
        return label ? label->text : "<none>";
    }
    void confirm() {
        click(static_cast<CLCBase*>(named("Button_112")));
        settle();
    }

    int memberCount = 45;
    std::string pageReply;
    std::string saveReply = definitionReply(kOrgTree);
    std::vector<int> chosen;
    int chosenOne = 0;
    // Shared with the scene through open(), so a test reads the scene's verdict from *caller.
    vqOrgChangedFlag caller = MakeChangedFlag();
};

TEST_F(OrgMemberSelection, PagesComeTwentyAtATimeUntilTheTotal) {
    struct Case {
        int members;
        // The first entry is the count right after opening; each later one follows a scroll.
        std::vector<int> rowsAfterEachScroll;
        // 45 members need the pages starting at 0, 20 and 40, and the fourth entry shows that one
        // more scroll asks nothing. Exactly 20 members must not lead to a request for an empty
        // second page.
        size_t requests;
    } const cases[] = {
        {45, {20, 40, 45, 45}, 3},
        {20, {20, 20}, 1},
        {3, {3}, 1},
    };
    for (const Case& c : cases) {
        memberCount = c.members;
        const size_t before = server.requestsTo(kWhole).size();
        vqNewOrganizationUserSelectScene* screen = open(true, vqNewOrganizationUserSelectScene::kHandBack);
        ASSERT_NE(nullptr, screen);
        // The heading shows the platform's total and not the rows loaded so far: 45 members while
        // only 20 rows exist.
        EXPECT_EQ(textOf(screen->GetList()->GetItemAt(0), "Label_63_0"), std::to_string(c.members) + " members");
        std::vector<int> counts{screen->LoadedCount()};
        for (size_t i = 1; i < c.rowsAfterEachScroll.size(); ++i) {
            scrollToEnd(screen);
            counts.push_back(screen->LoadedCount());
        }
        EXPECT_EQ(counts, c.rowsAfterEachScroll) << c.members;
        EXPECT_EQ(server.requestsTo(kWhole).size() - before, c.requests) << c.members;
        // The count taken before the case is also the index of the case's first request.
        EXPECT_EQ(queryOf(kWhole, before), "school_id=501&start=0&count=20");
        harness.director().popScene();
        harness.step();
    }
}

TEST_F(OrgMemberSelection, ASingleChoiceOnAnotherPageIsKeptAndConfirmedUnchanged) {
    // Index 25 lies on the second page, so the choice has no box to show it until the list is
    // scrolled.
    chosenOne = kFirstId + 25;
    vqNewOrganizationUserSelectScene* screen = open(false, vqNewOrganizationUserSelectScene::kHandBack, 11);
    ASSERT_NE(nullptr, screen);
    EXPECT_EQ(queryOf(kDepartment), "school_id=501&depart_id=11&start=0&count=20");
    EXPECT_TRUE(checked(screen).empty());
    EXPECT_EQ(named("Label_171_0"), nullptr) << "a single choice counts nothing";
    scrollToEnd(screen);
    EXPECT_EQ(checked(screen), std::vector<int>{kFirstId + 25});
    // Cleared while the scene is open, so the value found after confirming must come from the
    // scene's own copy of the choice.
    chosenOne = 0;
    confirm();
    EXPECT_EQ(chosenOne, kFirstId + 25);

    // Now the earlier choice, 4001, is on the first page; ticking 4003 must move the mark, leaving
    // one box checked.
    chosenOne = kFirstId + 1;
    screen = open(false, vqNewOrganizationUserSelectScene::kHandBack, 11);
    tick(screen, kFirstId + 3);
    tick(screen, kFirstId + 3);
    EXPECT_EQ(checked(screen), std::vector<int>{kFirstId + 3}) << "a checked box stays checked";
    confirm();
    EXPECT_EQ(chosenOne, kFirstId + 3);
}

TEST_F(OrgMemberSelection, SeveralAreChosenInOrderAndUncheckingCountsDown) {
    chosen = {kFirstId + 2};
    vqNewOrganizationUserSelectScene* screen = open(true, vqNewOrganizationUserSelectScene::kHandBack);
    ASSERT_NE(nullptr, screen);
    EXPECT_EQ(selectedCount(), "1");
    tick(screen, kFirstId + 5);
    tick(screen, kFirstId + 1);
    // The selection keeps the handed-in member first and then the order of ticking: 4002, 4005,
    // 4001. After 4005 is unticked, checked() gives 4001 before 4002 because it walks the rows.
    EXPECT_EQ(screen->selection, (std::vector<int>{kFirstId + 2, kFirstId + 5, kFirstId + 1}));
    EXPECT_EQ(selectedCount(), "3");
    tick(screen, kFirstId + 5);
    EXPECT_EQ(selectedCount(), "2");
    EXPECT_EQ(checked(screen), (std::vector<int>{kFirstId + 1, kFirstId + 2}));
    // Overwritten while the scene is open, so a write on the way back would show. Only confirming
    // may change the caller's list.
    chosen = {1, 2, 3};
    harness.director().popScene();
    harness.step();
    EXPECT_EQ(chosen, (std::vector<int>{1, 2, 3})) << "back leaves the caller's list";

    chosen = {kFirstId};
    screen = open(true, vqNewOrganizationUserSelectScene::kHandBack);
    // This unticks the only member handed in, so confirming has to replace a non-empty list with
    // an empty one.
    tick(screen, kFirstId);
    confirm();
    EXPECT_TRUE(chosen.empty()) << "nothing checked writes an empty list";
}

TEST_F(OrgMemberSelection, SavingSetsTheCallersFlagOnlyWhenThePlatformTookIt) {
    struct Case {
        bool multiple;
        int action;
        const char* path;
        const char* field;
        std::string reply;
        // The exact form value: a list in brackets for several members, a bare id for an
        // administrator.
        const char* sent;
        bool saved;
    } const cases[] = {
        {true, vqNewOrganizationUserSelectScene::kSaveMembers, kSaveMembers, "user_ids", definitionReply(kOrgTree),
         "[]", true},
        {true, vqNewOrganizationUserSelectScene::kSaveMembers, kSaveMembers, "user_ids",
         R"({"result":8,"msg":"Refused"})", "[]", false},
        {false, vqNewOrganizationUserSelectScene::kSaveAdministrator, kSaveAdmin, "adminid",
         definitionReply(kOrgTree), "4004", true},
        {false, vqNewOrganizationUserSelectScene::kSaveAdministrator, kSaveAdmin, "adminid", "not json", "4004",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        saveReply = c.reply;
        *caller = false;
        const size_t before = server.requestsTo(c.path).size();
        // The members are picked from the whole school (-1), yet depart_id is sent as 11 below, so
        // the save takes it from targetDepartId.
        vqNewOrganizationUserSelectScene* screen = open(c.multiple, c.action, c.multiple ? -1 : 11);
        ASSERT_NE(nullptr, screen);
        // The multiple cases tick nothing and chosen is empty, which makes "[]" the value sent.
        if (!c.multiple)
            tick(screen, kFirstId + 4);
        confirm();
        ASSERT_EQ(server.requestsTo(c.path).size(), before + 1);
        EXPECT_EQ(formValue(c.path, c.field, before), c.sent);
        EXPECT_EQ(formValue(c.path, "depart_id", before), "11");
        EXPECT_EQ(*caller, c.saved);
        // A successful save closes the scene, so only the address is compared here and screen is
        // not used again in that case. Only a scene that stayed open is popped below.
        EXPECT_EQ(running<vqNewOrganizationUserSelectScene>() == screen, !c.saved);
        if (!c.saved) {
            EXPECT_EQ(checked(screen), c.multiple ? std::vector<int>{} : std::vector<int>{kFirstId + 4})
                << "the choice stays";
            harness.director().popScene();
            harness.step();
        }
    }
}

TEST_F(OrgMemberSelection, AFailedPageIsToldAndTheNextScrollAsksAgain) {
    vqNewOrganizationUserSelectScene* screen = open(true, vqNewOrganizationUserSelectScene::kHandBack);
    ASSERT_NE(nullptr, screen);
    pageReply = R"({"result":3,"msg":"Busy"})";
    const size_t boxes = dialogs.boxes.size();
    scrollToEnd(screen);
    EXPECT_GT(dialogs.boxes.size(), boxes) << "the failure is told";
    // The failed page has ended the load without adding a row, so the next scroll is free to ask.
    EXPECT_FALSE(screen->loading);
    EXPECT_EQ(screen->LoadedCount(), 20);
    pageReply.clear();
    scrollToEnd(screen);
    EXPECT_EQ(screen->LoadedCount(), 40);
    // Index 2 is the third request, after the first page and the failed one. It starts at 20 again
    // because the failure did not move the position.
    EXPECT_EQ(queryOf(kWhole, 2), "school_id=501&start=20&count=20");
}

TEST_F(OrgMemberSelection, TheDepartmentDetailsEntriesOpenTheSavingSelections) {
    vqOrgScreens::OpenMemberSelection(11, {kFirstId + 1}, caller);
    harness.step();
    auto* members = running<vqNewOrganizationUserSelectScene>();
    ASSERT_NE(nullptr, members);
    EXPECT_TRUE(members->multiSelect);
    EXPECT_EQ(members->action, vqNewOrganizationUserSelectScene::kSaveMembers);
    // The selection holds the handed-in ids before any row is needed. checked() below reads the
    // boxes, so the administrator's screen gets a settle() first.
    EXPECT_EQ(members->selection, std::vector<int>{kFirstId + 1});
    vqOrgScreens::OpenAdministratorSelection(11, kFirstId + 2, caller);
    harness.step();
    settle();
    auto* admin = running<vqNewOrganizationUserSelectScene>();
    ASSERT_NE(nullptr, admin);
    EXPECT_FALSE(admin->multiSelect);
    EXPECT_EQ(admin->action, vqNewOrganizationUserSelectScene::kSaveAdministrator);
    EXPECT_EQ(checked(admin), std::vector<int>{kFirstId + 2});
    EXPECT_EQ(queryOf(kDepartment), "school_id=501&depart_id=11&start=0&count=20");
}

}  // namespace
