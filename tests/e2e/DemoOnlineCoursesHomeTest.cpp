/*
 * Follows a pupil through the course home, the purchase of a paid course and the list of one
 * course type. The visible list is read again from the global "curlistview" whenever it is needed,
 * because pushing and popping scenes changes which list that is. The payment is not carried out:
 * the test finds the order number in the recorded call, marks the order paid in the database and
 * in the caller's status slot, and pops back to the detail, which must then count the course as
 * bought.
 */
#include "features/mooc/detail/CMoocDirItem.h"
#include "features/mooc/detail/CMoocShow.h"
#include "features/mooc/home/CMoocHome.h"
#include "features/mooc/list/CMoocRec.h"
#include "features/mooc/list/CMoocTypeTitle.h"
#include "features/mooc/public/CMoocType.h"
#include "features/mooc/records/CMoocInfo.h"
#include "features/mooc/vqMoocRegistration.h"

#include "engine/core/CCFileUtils.h"
#include "engine/core/CCScene.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqGlobalParams.h"
#include "testing/RecordingAppEntries.h"
#include "testing/RecordingDialogs.h"
#include "testing/ScopedService.h"
#include "tests/e2e/DemoShellFixture.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/CListViewCellInfo.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// A pupil opens the online courses from the student client: the home lists the recommended courses and a
// section per course type from the demo platform; he buys the paid course from its detail, and the "all"
// label of a section opens that type's list.
class DemoOnlineCoursesHome : public vqtest::DemoPlatformShell {
protected:
    DemoOnlineCoursesHome() {
        const char* source = std::getenv("VQ_SOURCE_DIR");
        cocos2d::CCFileUtils::sharedFileUtils()->setResourceRootPath(std::string(source ? source : ".") +
                                                                     "/res/");
    }
    void tapMiddle(cocos2d::CCNode* node) {
        ASSERT_NE(node, nullptr);
        const cocos2d::CCSize size = node->getContentSize();
        harness.tap(node->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2)));
        harness.steps(2);
    }
    CMoocShow* shownShow() {
        cocos2d::CCScene* scene = harness.director().getRunningScene();
        return scene ? dynamic_cast<CMoocShow*>(static_cast<cocos2d::CCObject*>(scene->getUserData()))
                     : nullptr;
    }
    // Empty while the list on screen has no lesson rows, so the wait for two lessons also waits
    // for the detail to fill.
    std::vector<CMoocDirItem*> lessons() {
        std::vector<CMoocDirItem*> out;
        CListView* list = shownList();
        for (int i = 0; list && i < list->GetCellCount(); ++i)
            if (auto* row = dynamic_cast<CMoocDirItem*>(list->GetCellAt(i)->GetNode()))
                out.push_back(row);
        return out;
    }
    CListView* shownList() { return static_cast<CListView*>(GetGlobalParam("curlistview")); }
    // The rows of the shown list: course titles, "#name" for section titles (spacers left out).
    std::vector<std::string> rows() {
        // Rows that are neither a course nor a section title are passed over, so positions here
        // are not cell positions: "#Reading" is entry 5 of this result but cell 7 of the list.
        std::vector<std::string> out;
        CListView* list = shownList();
        for (int i = 0; list && i < list->GetCellCount(); ++i) {
            cocos2d::CCNode* node = list->GetCellAt(i)->GetNode();
            if (auto* cell = dynamic_cast<CMoocRec*>(node))
                out.push_back(cell->GetCourse()->title);
            else if (auto* title = dynamic_cast<CMoocTypeTitle*>(node))
                out.push_back("#" + (title->GetType() ? title->GetType()->name : std::string("recommended")));
        }
        return out;
    }
    // Counts cells of every kind, spacers included, and gives null both past the end and for a row
    // of another type.
    template <class Control>
    Control* rowOf(int index) {
        CListView* list = shownList();
        return list && index < list->GetCellCount()
                   ? dynamic_cast<Control*>(list->GetCellAt(index)->GetNode())
                   : nullptr;
    }

    vqtest::RecordingDialogs dialogs;
    vqtest::ScopedService<vqDialogServices> dialogsRegistered{dialogs};
    vqMoocRegistration mooc;
    // Calls to entry 1048 end here and are kept in calls, where the test finds the order number
    // and the slot for the answer.
    vqtest::RecordingAppEntries payment{{1048}};
};

TEST_F(DemoOnlineCoursesHome, APupilBrowsesTheCoursesBuysOneAndListsAType) {
    installTextTables(R"({"RscStrings":{"common_recommand":"recommended"},
        "MsgStrings":{"msg_feature_not_in_version":"%s: not in this version of the client"}})");
    ASSERT_TRUE(signIn("pupil02", "pupil123"));
    harness.director().runWithScene(cocos2d::CCScene::create());
    harness.step();
    int handled = -1;
    cocos2d::CCScene* scene = app->OpenApp(1155, true, nullptr, &handled);
    ASSERT_NE(scene, nullptr) << "app 1155 opens the course home";
    harness.director().pushScene(scene);
    const std::vector<std::string> home = {"#recommended",
                                           "Fractions made easy",
                                           "Reading aloud with feeling",
                                           "#Maths",
                                           "Fractions made easy",
                                           "#Reading",
                                           "Reading aloud with feeling"};
    ASSERT_TRUE(harness.stepUntil([&] { return rows() == home && !dialogs.waitingShown; }))
        << "the course waiting for audit is on no list";
    CMoocRec* paid = rowOf<CMoocRec>(2);
    ASSERT_NE(paid, nullptr);
    // Seven rows and two spacers make nine cells up to here, so the last course is cell 8 and its
    // section title cell 7. Comparing pointers shows that both cells hold one record.
    EXPECT_EQ(rowOf<CMoocRec>(8)->GetCourse(), paid->GetCourse())
        << "both sections share the course's record";

    // The paid course's detail: its second lesson is locked, so a tap orders the course, which the payment
    // (recorded here: the points payment is another feature's) reports paid.
    tapMiddle(paid);
    ASSERT_TRUE(harness.stepUntil([&] { return shownShow() != nullptr && lessons().size() == 2; }));
    CMoocShow* show = shownShow();
    EXPECT_EQ(show->GetCourse(), paid->GetCourse());
    tapMiddle(lessons()[1]);
    ASSERT_TRUE(harness.stepUntil([&] { return !payment.calls.empty(); }));
    const std::string orderNo = payment.calls[0].entry.text;
    // The order holds the price in hundredths, so 19.90 is stored as 1990.
    EXPECT_EQ(platform.db().selectOne(
                  "SELECT trade_summary FROM pay_orders WHERE master_no = ? AND user_id = 2002", {orderNo}),
              "1990");
    // The payment would settle the order on the platform and report the state to the caller. Both
    // are done here by hand, and before the pop, so that the detail finds the order paid.
    platform.db().run("UPDATE pay_orders SET order_state = 7 WHERE master_no = ?", {orderNo});
    *payment.calls[0].entry.statusSlot = 7;
    harness.director().popScene();
    ASSERT_TRUE(harness.stepUntil([&] { return show->GetCourse()->isBuy; }));
    // The lesson rows are fetched again, since the list may have been rebuilt after the purchase.
    tapMiddle(lessons()[1]);
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxTexts().empty(); }));
    EXPECT_NE(dialogs.boxTexts().back().find("Stress and meaning"), std::string::npos)
        << "the bought course opens the lesson (its player says it is not in this version)";
    // Still one call: the second tap went to the lesson and did not order again.
    EXPECT_EQ(payment.calls.size(), 1u);
    harness.director().popScene();
    ASSERT_TRUE(harness.stepUntil([&] { return rowOf<CMoocTypeTitle>(7) != nullptr; }));

    CMoocTypeTitle* reading = rowOf<CMoocTypeTitle>(7);
    ASSERT_NE(reading, nullptr);
    ASSERT_NE(reading->contentNode, nullptr);
    // The title's row holds the type's name, then the "all" label.
    tapMiddle(static_cast<cocos2d::CCNode*>(reading->contentNode->getChildren()->objectAtIndex(1)));
    // The home also holds this title, so the scene must have changed and the list must hold
    // nothing else.
    ASSERT_TRUE(harness.stepUntil([&] {
        return harness.director().getRunningScene() != scene &&
               rows() == std::vector<std::string>{"Reading aloud with feeling"};
    })) << "the type's recommended courses, listed on their own";
}

}  // namespace
