/*
 * Drives the page that lists a school's teachers by level against a fake HTTP server and checks
 * its rows, filters and class labels. The fixture signs in a bureau user, `open` pushes the page's
 * scene, and the tests step the harness until the replies they need have come in. Some checks read
 * the page's row records and others walk the row's widgets, so filtering and layout are tested
 * apart. Teardown waits for outstanding requests before it replaces the scene, so a test that
 * holds replies back has to release them itself.
 */
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/bureaumanage/lists/vqBureauSchoolTeacherLevelMngScene.h"
#include "features/classmgr/public/vqClassMgrWaiting.h"
#include "features/schoolmgr/public/vqMemberFriendFlow.h"
#include "features/schoolmgr/public/vqSchoolMgrTeacherInfo.h"
#include "features/schoolmgr/public/vqUserInfo.h"
#include "testing/RecordingShell.h"
#include "tests/features/bureaumanage/BureauTestSupport.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Levels = vqBureauSchoolTeacherLevelMngScene;
using vqtest::jsonReply;

constexpr const char* kTeachers = "/platform/school/getteacherlist";
constexpr const char* kClasses = "/platform/class/getteacherclasslist";

// `LevelOf` turns a set of role bits into one level, and the highest group present decides. 0x110
// holds 0x100 and 0x10 and gives 0, not 2; 0x30 holds 0x20 and 0x10 and gives 1. Bits outside the
// three groups change nothing: 0x18 is still 2, while 0x8 or 0x800 alone gives -1, the same as no
// bits at all.
TEST(BureauTeacherLevel, LeadershipComesFirstThenTheMiddleRoleThenTheTeacher) {
    struct Case {
        unsigned bits;
        int level;
    } const cases[] = {
        {0x40, 0},  {0x80, 0},  {0x100, 0}, {0x200, 0}, {0x400, 0}, {0x110, 0}, {0xffffffffu, 0},
        {0x20, 1},  {0x30, 1},  {0x10, 2},  {0x18, 2},  {0x0, -1},  {0x8, -1},  {0x800, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.level, Levels::LevelOf(c.bits)) << std::hex << c.bits;
}

class BureauTeacherLevels : public bureautest::BureauFixture {
protected:
    void SetUp() override { signInBureauUser(); }
    // Replacing the scene here, and not in a destructor, lets the pages go while the fixture's
    // server and registered services still exist.
    void TearDown() override {
        // The requests on their way hold their pages until they are answered.
        EXPECT_TRUE(harness.stepUntil([] { return vqClassMgrWaiting::Count() == 0; }));
        harness.director().runWithScene(cocos2d::CCScene::create());
        harness.step();
    }
    // Gives null, after a recorded failure, when no scene was made or its user object is of
    // another type, so callers assert on the result before using it. The step after the push is
    // what makes the new scene the running one.
    Levels* open(int school) {
        cocos2d::CCScene* scene = Levels::scene(school);
        auto* page = scene ? dynamic_cast<Levels*>(scene->getUserObject()) : nullptr;
        EXPECT_NE(nullptr, page);
        if (page) {
            harness.director().pushScene(scene);
            harness.step();
        }
        return page;
    }
    // Reads the filtered records and not the widgets, so it tells who passed the filter whether or
    // not the list has built a node for them.
    static std::vector<std::string> names(Levels* page) {
        std::vector<std::string> shown;
        for (const auto& teacher : page->Rows())
            shown.push_back(teacher->name);
        return shown;
    }
    // The class labels of a shown row, in their order.
    static std::vector<std::string> classesOf(Levels* page, int row) {
        // A missing node or button gives an empty list and no failure, so tests can poll this in
        // `stepUntil` while the row is still being built.
        std::vector<std::string> shown;
        cocos2d::CCNode* node = page->GetList()->listView->GetNodeAt(row);
        CLCBase* button = node ? CLCBase::AsControl(node)->FindByName("Button_27") : nullptr;
        if (!button)
            return shown;
        // The button has other children too, such as the head badge, so labels are picked by name.
        // The cast to `CLCText` relies on "class" naming text controls alone.
        for (cocos2d::CCObject* child : *button->getChildren()) {
            CLCBase* control = CLCBase::AsControl(static_cast<cocos2d::CCNode*>(child));
            if (control && control->name == "class")
                shown.push_back(static_cast<CLCText*>(control)->text);
        }
        return shown;
    }
    // One flag per level, with the level as index: {false, false, true} means that only level 2 is
    // ticked.
    std::vector<bool> ticks(Levels* page) {
        std::vector<bool> ticked;
        for (int level = 0; level < Levels::kLevels; ++level)
            ticked.push_back(page->GetLevelBox(level)->checked);
        return ticked;
    }
};

TEST_F(BureauTeacherLevels, TheFiltersShowOneLevelEachAndTheTickedOneChangesNothing) {
    // The decimal roles are bit sets for `LevelOf`: 272 is 0x110 and 1024 is 0x400, both level 0;
    // 48 is 0x30, level 1; 16 is 0x10, level 2; 0 gives -1. Middle and Nobody therefore appear in
    // neither list checked below.
    server.on("POST", kTeachers, jsonReply(R"({"result":0,"data":{"teachers":[
        {"id":1,"name":"Principal","user_role":272},{"id":2,"name":"Middle","user_role":48},
        {"id":3,"name":"Teacher","user_role":16},{"id":4,"name":"Nobody","user_role":0},
        {"id":5,"name":"Deputy","user_role":1024}]}})"));
    server.on("POST", kClasses, jsonReply(R"({"result":0,"data":{"classes":[]}})"));
    Levels* page = open(501);
    ASSERT_NE(nullptr, page);
    ASSERT_TRUE(harness.stepUntil([&] { return page->GetTeacherInfo()->teachersLoaded(); }));
    EXPECT_EQ("501", server.requestsTo(kTeachers).back().formValue("zone_id"));
    // Loaded data and filled rows are awaited separately, so the test does not depend on both
    // happening in one frame.
    ASSERT_TRUE(harness.stepUntil([&] { return !page->Rows().empty(); }));
    // Deputy came last in the reply yet stands first, so the page does not simply keep the
    // server's order.
    EXPECT_EQ((std::vector<std::string>{"Deputy", "Principal"}), names(page));
    EXPECT_FALSE(page->GetLevelBox(1)->isVisible()) << "the middle roles have no filter to show";
    page->chooseLevel(2);
    EXPECT_EQ(std::vector<std::string>{"Teacher"}, names(page));
    EXPECT_EQ((std::vector<bool>{false, false, true}), ticks(page));
    // Choosing the ticked filter again must neither untick it nor empty the list; a plain toggle
    // would leave no level chosen.
    page->chooseLevel(2);
    EXPECT_EQ(std::vector<std::string>{"Teacher"}, names(page));
    EXPECT_EQ((std::vector<bool>{false, false, true}), ticks(page));
}

TEST_F(BureauTeacherLevels, ASchoolOfIdZeroAsksNothingAndListsNobody) {
    // Signing in may already have sent requests, so the count is compared with this value and not
    // with zero.
    const size_t before = server.requests().size();
    Levels* page = open(0);
    ASSERT_NE(nullptr, page);
    // No event is expected that could be waited for, so a few frames give an unwanted request time
    // to show up.
    harness.steps(5);
    EXPECT_TRUE(page->Rows().empty());
    EXPECT_EQ(before, server.requests().size());
}

TEST_F(BureauTeacherLevels, ClassesAreAskedOncePerTeacherAndShownOnlyWhileTheyFit) {
    // Ann's 64 is 0x40, level 0, and Bo's 16 is 0x10, level 2, so each of the two filters used
    // here shows exactly one of them.
    server.on("POST", kTeachers, jsonReply(R"({"result":0,"data":{"teachers":[
        {"id":1,"name":"Ann","user_role":64},{"id":3,"name":"Bo","user_role":16}]}})"));
    // Joins 100 class records, ids 601 to 700 and names Class 1 to Class 100, with a comma before
    // each but the first; that is more than one row can show.
    std::string many;
    for (int i = 1; i <= 100; ++i)
        many += std::string(i > 1 ? "," : "") + R"({"zone_id":)" + std::to_string(600 + i) + R"(,"name":"Class )" +
                std::to_string(i) + R"("})";
    server.on("POST", kClasses, [many](const vqtest::RecordedRequest&) {
        vqtest::CannedReply answer = jsonReply(R"({"result":0,"data":{"classes":[)" + many + "]}}");
        // Held replies keep Ann's request running while the filters change; with an instant answer
        // the test would not reach the case of a row shown again before its classes are known.
        answer.holdUntilReleased = true;
        return answer;
    });
    Levels* page = open(501);
    ASSERT_NE(nullptr, page);
    ASSERT_TRUE(harness.stepUntil([&] { return page->Rows().size() == 1; }));
    ASSERT_TRUE(harness.stepUntil([&] { return server.requestsTo(kClasses).size() == 1; }));
    // Another filter and back while the request runs ask nothing more for Ann.
    page->chooseLevel(2);
    page->chooseLevel(0);
    // The second request comes from the short visit to level 2. A third would mean that returning
    // to level 0 asked for Ann again.
    ASSERT_TRUE(harness.stepUntil([&] { return server.requestsTo(kClasses).size() == 2; })) << "Bo's classes";
    server.release();
    ASSERT_TRUE(harness.stepUntil([&] { return !classesOf(page, 0).empty(); }));
    // Counting requests only after both replies are handled also catches one that a reply itself
    // would set off.
    EXPECT_TRUE(harness.stepUntil([] { return vqClassMgrWaiting::Count() == 0; })) << "both replies are in";
    EXPECT_EQ(2u, server.requestsTo(kClasses).size());
    const std::vector<std::string> shown = classesOf(page, 0);
    EXPECT_LT(shown.size(), 100u) << "the row's width holds only some";
    for (size_t i = 0; i < shown.size(); ++i)
        EXPECT_EQ("Class " + std::to_string(i + 1), shown[i]) << "whole labels in order";
}

// Only a class whose head teacher is the row's teacher gets the badge, right behind its own label.
TEST_F(BureauTeacherLevels, TheHeadBadgeFollowsOnlyTheClassesTheTeacherHeads) {
    server.on("POST", kTeachers, jsonReply(R"({"result":0,"data":{"teachers":[{"id":1,"name":"Ann","user_role":64}]}})"));
    // A1 is headed by user 9, B2 by user 1, who is Ann, and C3 has 0 for its head, so B2 alone
    // earns the badge.
    server.on("POST", kClasses, jsonReply(R"({"result":0,"data":{"classes":[
        {"zone_id":601,"name":"A1","headmaster_user_id":9},{"zone_id":602,"name":"B2","headmaster_user_id":1},
        {"zone_id":603,"name":"C3","headmaster_user_id":0}]}})"));
    Levels* page = open(501);
    ASSERT_NE(nullptr, page);
    ASSERT_TRUE(harness.stepUntil([&] { return classesOf(page, 0).size() == 3; }));
    CLCBase* button = CLCBase::AsControl(page->GetList()->listView->GetNodeAt(0))->FindByName("Button_27");
    // Children are gathered in the order they were added, which puts B2 at `labels[1]` and C3 at
    // `labels[2]` for the position checks.
    std::vector<CLCBase*> labels, badges;
    for (cocos2d::CCObject* child : *button->getChildren()) {
        CLCBase* control = CLCBase::AsControl(static_cast<cocos2d::CCNode*>(child));
        if (control && control->name == "class")
            labels.push_back(control);
        else if (control && control->name == "head-badge")
            badges.push_back(control);
    }
    ASSERT_EQ(1u, badges.size());
    ASSERT_EQ(3u, labels.size());
    // The badge has to begin at or behind B2's right edge and still before C3 starts, which also
    // shows that C3 made room for it.
    EXPECT_GE(badges[0]->getPositionX(), labels[1]->getPositionX() + labels[1]->getContentSize().width);
    EXPECT_LT(badges[0]->getPositionX(), labels[2]->getPositionX());
    EXPECT_GE(badges[0]->getPositionY(), labels[1]->getPositionY()) << "on the class's line";
    EXPECT_LE(badges[0]->getPositionY() + badges[0]->getContentSize().height,
              labels[1]->getPositionY() + labels[1]->getContentSize().height + 1);
    // A refresh of the row lays the classes out again without a second badge.
    page->chooseLevel(2);
    page->chooseLevel(0);
    ASSERT_TRUE(harness.stepUntil([&] { return classesOf(page, 0).size() == 3; }));
    // The button is looked up again because the filter changes may have replaced the row's nodes,
    // and the earlier pointer could then be stale.
    button = CLCBase::AsControl(page->GetList()->listView->GetNodeAt(0))->FindByName("Button_27");
    int shown = 0;
    for (cocos2d::CCObject* child : *button->getChildren()) {
        CLCBase* control = CLCBase::AsControl(static_cast<cocos2d::CCNode*>(child));
        shown += control && control->name == "head-badge" ? 1 : 0;
    }
    EXPECT_EQ(1, shown);
}

// Unlike the staff list, the teachers stay listed after an acceptance: the reader goes on with the school.
TEST_F(BureauTeacherLevels, AcceptingATeachersRequestFromHisRowLeavesThePageOpen) {
    vqtest::RecordingShell shell;
    vqtest::ScopedService<vqShellServices> shellRegistered{shell};
    rights.level = 2;
    server.on("POST", kTeachers, jsonReply(R"({"result":0,"data":{"teachers":[{"id":7,"name":"Ann","user_role":64}]}})"));
    server.on("POST", kClasses, jsonReply(R"({"result":0,"data":{"classes":[]}})"));
    server.on("GET", "/rest/relation/act.ashx", jsonReply(R"({"result":0})"));
    // Ties request 31 to user 7, who is Ann in the list above, and to the signed-in user; 31 is
    // the id the acceptance has to name.
    session.friendRequests = {{31, bureautest::kBureauUser, 7, 2, 0, 0, 0, ""}};
    // With the answer held, the test can see the acceptance on its way before letting it through.
    session.holding = true;
    Levels* page = open(501);
    ASSERT_NE(nullptr, page);
    // The tap needs a real widget, so the list's cell is awaited as well as the record.
    ASSERT_TRUE(harness.stepUntil([&] { return page->Rows().size() == 1 && page->GetList()->GetCellCount() == 1; }));
    CLCBase* row = CLCBase::AsControl(page->GetList()->listView->GetNodeAt(0));
    CLCBase* icon = row ? row->FindByName("Image_85") : nullptr;
    ASSERT_NE(nullptr, icon);
    ASSERT_TRUE(icon->isVisible());
    tap(icon);
    ASSERT_TRUE(harness.stepUntil([&] { return !session.waiting.empty(); }));
    EXPECT_EQ(std::vector<int>{31}, session.accepted);
    session.answerAll();
    // A page that closed itself on the answer would have left the running scene after these
    // frames, and the next check would notice.
    harness.steps(2);
    EXPECT_EQ(page, harness.director().getRunningScene()->getUserObject());
    EXPECT_FALSE(page->GetFriendFlow()->IsBusy());
    session.holding = false;
}

}  // namespace
