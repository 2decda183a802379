/*
 * Takes homework through its receiving side against the demo platform: a pupil answers and hands
 * it in, and a parent of two hands in one child's and then confirms it. Both tests start from the
 * received list, open a record's view, fill in the controls that hang on the record's items, and
 * read the platform's hw2_receivers row to see what was stored. The list reloads after a hand-in,
 * so records are fetched from it again instead of being kept across the reload.
 */
#include "features/homework_v1/lists/CRHWListView.h"
#include "features/homework_v1/public/CHWItemInfo.h"
#include "features/homework_v1/records/CRHWInfo.h"
#include "features/homework_v1/scenes/CHomeWorkListScene.h"
#include "features/homework_v1/views/CHomeWorkStuShow.h"
#include "features/homework_v1/vqHomeworkV1Registration.h"

#include "app/public/vqHomeworkOpenedAsApp.h"
#include "app/public/vqHomeworkRights.h"
#include "app/shell/vqAppList.h"
#include "testing/LoginSessionStores.h"
#include "testing/ScopedService.h"
#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCDirector.h"
#include "runtime/vqEventIds.h"
#include "tests/e2e/DemoHomeworkV1Shell.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCMultiEdit.h"
#include "ui/widgets/content/CLCSwitchs.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The first-design homework (app 1044) against the demo platform, as a pupil of Primary 3, Class 1.
class DemoHomeworkV1 : public vqtest::DemoHomeworkV1Shell {
protected:
    // Gives null for a missing scene as well as for a page of another type, so one check of the
    // result covers both.
    CRHWListView* receivedList(CHomeWorkListScene* scene) {
        return scene ? dynamic_cast<CRHWListView*>(scene->GetPageByType(CHomeWorkListScene::kReceivedPage))
                     : nullptr;
    }
    // Returns the text of the first captioned text row, or an empty string when there is none.
    // With several records in the list it would speak for the first such row alone.
    std::string progressOf(CListView* list) {
        for (CLCBase* row : rows(list))
            if (auto* text = dynamic_cast<CLCText*>(row); text && !text->caption.empty())
                return text->text;
        return "";
    }

};

TEST_F(DemoHomeworkV1, APupilOpensAnswersAndHandsInHomeworkOfTheFirstDesign) {
    installShippedTexts();
    ASSERT_TRUE(signIn("pupil02", "pupil123"));
    // The app can be opened only once the app list has arrived.
    ASSERT_TRUE(harness.stepUntil([&] { return shell.GetAppList().IsLoaded(); }));
    ASSERT_NE(openApp(CHomeWorkListScene::kAppId), nullptr);
    auto* scene = running<CHomeWorkListScene>();
    ASSERT_NE(scene, nullptr);
    // Opened as the app, the list may offer composing for the rest of the run.
    EXPECT_TRUE(g_hwOpenedAsApp);
    CRHWListView* list = receivedList(scene);
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return !list->load.IsLoading() && list->GetRecords()->count() == 1; }));
    auto* record = static_cast<CRHWInfo*>(list->GetRecords()->objectAtIndex(0));
    EXPECT_EQ(record->hw_id, "hw1-601-animals");
    EXPECT_EQ(progressOf(list), "Not read, Not answered, Not confirmed");

    // A tap on the homework's title opens the pupil's view once its detail is in.
    tapNode(rows(list)[0]);
    ASSERT_TRUE(harness.stepUntil([&] { return running<CHomeWorkStuShow>() != nullptr; }));
    CHomeWorkStuShow* view = running<CHomeWorkStuShow>();
    // The detail fills the items of the record the list already holds, so the answers can be
    // reached through that record.
    ASSERT_EQ(record->items->count(), 3u);
    auto* choice = static_cast<CHWItemInfo*>(record->items->objectAtIndex(0));
    auto* fill = static_cast<CHWItemInfo*>(record->items->objectAtIndex(1));
    // The answer controls are set on the items once the view is built. A null one would mean that
    // the item was not shown as its kind.
    ASSERT_NE(choice->choiceSwitch, nullptr);
    ASSERT_NE(fill->fillEdit, nullptr);
    // Opening marked it read on the platform.
    ASSERT_TRUE(harness.stepUntil([&] {
        // The column holds 0 until the homework is read, and selectOne gives its value as text.
        // The id 2002 is pupil02's.
        return platform.db().selectOne(
                   "SELECT time_read FROM hw2_receivers WHERE hw_id = ? AND stu_id = 2002",
                   {std::string("hw1-601-animals")}) != "0";
    }));

    // The switch counts from 0, so this picks the second choice, and the stored answer_options is
    // "1".
    choice->choiceSwitch->SetItemSelected(1, true);
    fill->fillEdit->SetItemText(0, "two");
    fill->fillEdit->SetItemText(1, "four");
    // Calls the handler as if the pupil had accepted the question whether to hand in.
    view->OnSubmitConfirmed(vqAnswers::kOk, nullptr, nullptr, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] {
        return platform.db().selectOne(
                   "SELECT time_submit FROM hw2_receivers WHERE hw_id = ? AND stu_id = 2002",
                   {std::string("hw1-601-animals")}) != "0";
    }));
    // The text is compared exactly, with the order of its keys. A choice fills answer_options and
    // leaves answer_body empty, a fill-in does the reverse and joins its blanks with a bar: "two"
    // and "four" become "two|four". The record's third item has no entry.
    EXPECT_EQ(platform.db().selectOne("SELECT answers FROM hw2_receivers WHERE hw_id = ? AND stu_id = 2002",
                                      {std::string("hw1-601-animals")}),
              R"([{"item_id":1,"answer_body":"","answer_options":"1"},{"item_id":2,"answer_body":"two|four",)"
              R"("answer_options":""}])");
    // The hand-in's reply marks the list for its reload.
    ASSERT_TRUE(harness.stepUntil([&] { return scene->forceUpdate; }));

    // Back on the list, it reloads and shows the homework handed in.
    harness.director().popScene();
    harness.steps(3);
    ASSERT_TRUE(harness.stepUntil([&] {
        // The count is 1 before the reload as well, so the hand-in time is what tells the new
        // state from the old. The record is read from the list each time because the reload may
        // have replaced it.
        return !list->load.IsLoading() && list->GetRecords()->count() == 1 &&
               static_cast<CRHWInfo*>(list->GetRecords()->objectAtIndex(0))->time_submit != 0;
    }));
    EXPECT_EQ(progressOf(list), "Read, Answered, Not confirmed");
}

// Covers what differs for a parent: a record per child for the same homework, a view that closes
// by itself after the hand-in, and the confirmation that only follows it.
TEST_F(DemoHomeworkV1, AParentOfTwoSeesTheirHomeworkTwiceAndConfirmsOneHandedIn) {
    installShippedTexts();
    ASSERT_TRUE(signIn("parent11", "parent123"));
    ASSERT_TRUE(harness.stepUntil([&] { return shell.GetAppList().IsLoaded(); }));
    // The tabs follow the children the friend list names.
    stores->ReadFriendList();
    ASSERT_TRUE(harness.stepUntil([&] { return vqApp::GetRelMode201Count() == 2; }));
    ASSERT_NE(openApp(CHomeWorkListScene::kAppId), nullptr);
    auto* scene = running<CHomeWorkListScene>();
    CRHWListView* list = receivedList(scene);
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return !list->load.IsLoading() && list->GetRecords()->count() == 2; }));
    auto* first = static_cast<CRHWInfo*>(list->GetRecords()->objectAtIndex(0));
    auto* second = static_cast<CRHWInfo*>(list->GetRecords()->objectAtIndex(1));
    // The homework's id alone does not identify a record here; the pupil's id is needed with it.
    EXPECT_EQ(first->hw_id, second->hw_id);
    EXPECT_NE(first->stu_id, second->stu_id);
    // Copied out of the record, because the reload after the hand-in may replace the records.
    const int child = first->stu_id;
    // Reads one time column of the child's row. A column name cannot be bound as a parameter, so
    // it is joined into the query, while the ids are bound.
    const auto stamp = [&](const char* column) {
        return platform.db().selectOne(
            (std::string("SELECT ") + column + " FROM hw2_receivers WHERE hw_id = ? AND stu_id = ?").c_str(),
            {std::string("hw1-602-shapes"), static_cast<int64_t>(child)});
    };

    // The parent hands the first child's homework in: the view closes at once and the list reloads.
    ASSERT_TRUE(list->OpenHomework(first));
    ASSERT_TRUE(harness.stepUntil([&] { return running<CHomeWorkStuShow>() != nullptr; }));
    auto* item = static_cast<CHWItemInfo*>(first->items->objectAtIndex(0));
    ASSERT_NE(item->choiceSwitch, nullptr);
    item->choiceSwitch->SetItemSelected(0, true);
    running<CHomeWorkStuShow>()->OnSubmitConfirmed(vqAnswers::kOk, nullptr, nullptr, nullptr);
    // No scene is popped by the test here, so the return to the list is the view's own doing.
    ASSERT_TRUE(harness.stepUntil([&] { return running<CHomeWorkListScene>() == scene; }));
    // Read without a wait: the hand-in must already be stored when the view closes.
    EXPECT_NE(stamp("time_submit"), "0");
    ASSERT_TRUE(harness.stepUntil([&] { return !list->load.IsLoading() && list->GetRecords()->count() == 2; }));

    // Opened again, it is handed in and waits for the parent's confirmation.
    CRHWInfo* handedIn = nullptr;
    // The order after the reload is not relied on; the child's id finds the record.
    for (cocos2d::CCObject* object : *list->GetRecords())
        if (static_cast<CRHWInfo*>(object)->stu_id == child)
            handedIn = static_cast<CRHWInfo*>(object);
    ASSERT_NE(handedIn, nullptr);
    ASSERT_NE(handedIn->time_submit, 0);
    ASSERT_TRUE(list->OpenHomework(handedIn));
    ASSERT_TRUE(harness.stepUntil([&] { return running<CHomeWorkStuShow>() != nullptr; }));
    EXPECT_TRUE(
        running<CHomeWorkStuShow>()->OnConfirmClicked(CLCButton::kEventClicked, nullptr, nullptr, nullptr));
    // The confirmation has its own column, time_approve, apart from the hand-in's time_submit.
    ASSERT_TRUE(harness.stepUntil([&] { return stamp("time_approve") != "0"; }));
    ASSERT_TRUE(harness.stepUntil([&] { return running<CHomeWorkListScene>() == scene; }));
}

}  // namespace
