/*
 * Checks how a teacher reaches one pupil's answers and goes on from there to the whole class's
 * answers to an item. A loader asks the server for the pupil's answers and opens the view once
 * they came; the view's item headings then fetch the class answers and cache them in the record's
 * itemShows. Loader, view and test share one record, which also carries the chosen class and
 * pupil. Both steps let one request run at a time, so many of the checks count requests.
 */
#include "features/homework_v1/views/CHomeWorkStuView.h"

#include "features/homework_v1/HWV1Screens.h"
#include "features/homework_v1/public/CHWItemInfo.h"
#include "features/homework_v1/teacher/CHWItemShowInfo.h"
#include "features/homework_v1/teacher/CHomeWorkShowItem.h"
#include "features/homework_v1/teacher/HWPupilAnswersLoader.h"
#include "testing/RecordingNames.h"
#include "testing/ScopedService.h"
#include "tests/features/homework_v1/HWTeacherFixture.h"
#include "ui/widgets/base/CLCEmpty.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace hwtest;

// Class 7's single choice keyed B, answered B by pupil 2 and A by pupil 3.
class HWPupilAnswers : public HWTeacherView {
protected:
    // The base fixture is set up first; the names, replies and screen entry are added on top of
    // it.
    void SetUp() override {
        HWTeacherView::SetUp();
        names.names[2] = "Bea";
        names.names[3] = "Cal";
        // Pupil 2 gets option "1", which is B, and anyone else "0", which is A. The bare string
        // "x" after the item makes each load pass over an entry that is no object.
        server.on("GET", "/hw2/list_view_hw_stu_item.ashx", [](const vqtest::RecordedRequest& request) {
            return vqtest::jsonReply(R"({"result":0,"item_array":[{"item_id":11,"answer_options":")" +
                                     std::string(request.queryValue("user_id") == "2" ? "1" : "0") + R"("},"x"]})");
        });
        // Reads failAnswers at the time of each request, so a test can switch from failure to
        // success midway.
        server.on("GET", "/hw2/list_view_hw_item_stu.ashx", [this](const vqtest::RecordedRequest&) {
            return vqtest::jsonReply(failAnswers ? R"({"result":3,"msg":"Busy."})"
                                                 : R"({"result":0,"stu_array":[{"user_id":2,"answer_options":"1"}]})");
        });
        server.on("GET", "/hw2/list_view_hw_stu_stat.ashx",
                  vqtest::jsonReply(R"({"result":0,"stu_stat_array":[{"user_id":2},{"user_id":3}]})"));
        // The loader opens the pupil's view through this entry.
        HWV1Screens::Get().pupilAnswers = &CHomeWorkStuView::scene;
    }
    void TearDown() override {
        // The screen table is global, so it is put back to its defaults to keep this entry from
        // reaching later tests.
        HWV1Screens::Get() = HWV1Screens();
        HWTeacherView::TearDown();
    }
    // Gives null both when the loader refuses the pupil and when the view doesn't appear in time,
    // so callers check the result before using it.
    CHomeWorkStuView* openPupil(HWPupilAnswersLoader* loader, int pupil) {
        if (!loader->Open(pupil))
            return nullptr;
        if (!harness.stepUntil([&] { return runningAs<CHomeWorkStuView>() != nullptr; }))
            return nullptr;
        harness.steps(2);
        return runningAs<CHomeWorkStuView>();
    }
    // Cells of other kinds are skipped, so an index here is not a cell index.
    static std::vector<std::string> Texts(CHomeWorkStuView* view) {
        std::vector<std::string> texts;
        for (int i = 0; i < view->listView->GetCellCount(); ++i)
            if (auto* text = dynamic_cast<CLCText*>(view->listView->GetNodeAt(i)))
                texts.push_back(text->text);
        return texts;
    }

    // Has to stand before namesRegistered: members are built in order and destroyed in reverse, so
    // the names exist for as long as they are registered.
    vqtest::RecordingNames names;
    vqtest::ScopedService<vqNameServices> namesRegistered{names};
    bool failAnswers = false;
};

TEST_F(HWPupilAnswers, AFirstTapWinsUntilItsAnswersCameAndTheViewIsThatPupils) {
    CSHWInfo* record = Record(kOneItem, 8);
    record->SelectClass(7);
    HWPupilAnswersLoader* loader = HWPupilAnswersLoader::create(record);
    // The test holds its own reference because the loader is used across several frames.
    loader->retain();
    ASSERT_TRUE(loader->Open(2));
    // Pupil 3 tapped while pupil 2's answers are on their way: nothing.
    EXPECT_FALSE(loader->Open(3));
    ASSERT_TRUE(harness.stepUntil([&] { return runningAs<CHomeWorkStuView>() != nullptr; }));
    harness.steps(2);
    CHomeWorkStuView* view = runningAs<CHomeWorkStuView>();
    const auto asked = server.requestsTo("/hw2/list_view_hw_stu_item.ashx");
    ASSERT_EQ(asked.size(), 1u);
    // The id is escaped for the query: a space becomes + and an ampersand %26, so the id can't
    // break into a second parameter.
    EXPECT_EQ(asked[0].query, "hw_id=H+1%26x&class_id=7&user_id=2");
    EXPECT_EQ(view->record->selectedPupil, 2);
    // The record's items are shared with the view, so they must now say whose answers they carry.
    EXPECT_EQ(static_cast<CHWItemInfo*>(record->items->objectAtIndex(0))->answerUserId, 2);
    loader->release();
}

TEST_F(HWPupilAnswers, EveryItemIsNumberedAndTheListEndsWithTheBottomSpacer) {
    CSHWInfo* record = Record(kOneItem, 8);
    HWPupilAnswersLoader* loader = HWPupilAnswersLoader::create(record);
    loader->retain();
    CHomeWorkStuView* view = openPupil(loader, 3);
    ASSERT_NE(view, nullptr);
    // All classes: the record asks with -1.
    EXPECT_EQ(server.requestsTo("/hw2/list_view_hw_stu_item.ashx")[0].queryValue("class_id"), "-1");
    const std::vector<std::string> texts = Texts(view);
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[0], "Seasons");
    // The item must have one numbered heading, neither missing nor repeated.
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(), [](const std::string& t) { return t.rfind("1.", 0) == 0; }), 1);
    auto* last = view->listView->GetNodeAt(view->listView->GetCellCount() - 1);
    ASSERT_NE(dynamic_cast<CLCEmpty*>(last), nullptr);
    EXPECT_EQ(static_cast<CLCBase*>(last)->layoutOrder, 1000);
    loader->release();
}

// Runs failure and retry on one view. A failed reply has to end the waiting state, or the later
// tap would be ignored like the second one.
TEST_F(HWPupilAnswers, TheHeadingOpensTheClassAnswersOnceTheyCameAndAFailureAsksAgain) {
    CSHWInfo* record = Record(kOneItem, 8);
    record->SelectClass(7);
    auto* item = static_cast<CHWItemInfo*>(record->items->objectAtIndex(0));
    HWPupilAnswersLoader* loader = HWPupilAnswersLoader::create(record);
    loader->retain();
    CHomeWorkStuView* view = openPupil(loader, 2);
    ASSERT_NE(view, nullptr);
    // Set only after the view is open. The pupil's own answers come from another address and don't
    // depend on it.
    failAnswers = true;
    // The item travels as the last argument, which tells the handler whose heading was tapped.
    EXPECT_TRUE(view->OnItemIconEvent(CLCBase::kEventNotify, nullptr, nullptr, item));
    // A tap while they are on their way asks nothing more.
    view->OnItemIconEvent(CLCBase::kEventNotify, nullptr, nullptr, item);
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
    EXPECT_EQ(server.requestsTo("/hw2/list_view_hw_item_stu.ashx").size(), 1u);
    // A failed reply must leave no entry behind, or the next tap could open it without asking.
    EXPECT_EQ(record->itemShows->count(), 0u);
    failAnswers = false;
    view->OnItemIconEvent(CLCBase::kEventNotify, nullptr, nullptr, item);
    ASSERT_TRUE(harness.stepUntil([&] { return runningAs<CHomeWorkShowItem>() != nullptr; }));
    EXPECT_EQ(server.requestsTo("/hw2/list_view_hw_item_stu.ashx").size(), 2u);
    EXPECT_EQ(server.requestsTo("/hw2/list_view_hw_item_stu.ashx")[1].queryValue("class_id"), "7");
    EXPECT_EQ(record->itemShows->count(), 1u);
    loader->release();
}

TEST_F(HWPupilAnswers, AnItemWithoutClassStatisticsOpensNothing) {
    CSHWInfo* record = Record(kProvinces, 8);
    record->SelectClass(0);
    auto* item = static_cast<CHWItemInfo*>(record->items->objectAtIndex(0));
    // Cleared after the class is selected, so that selecting can't put statistics back before the
    // check.
    item->classStat = nullptr;
    CHWItemShowInfo* info = CHWItemShowInfo::create(item, nullptr);
    SetGlobalParam("HomeWorkInfo", record);
    // The view is made without a loader and its scene is never pushed, as only the return value
    // and the absence of a request matter.
    cocos2d::CCScene* scene = CHomeWorkStuView::scene();
    RemoveGlobalParam("HomeWorkInfo");
    ASSERT_NE(scene, nullptr);
    auto* view = static_cast<CHomeWorkStuView*>(scene->getChildren()->objectAtIndex(0));
    EXPECT_FALSE(view->ShowItemResults(info));
    harness.steps(3);
    EXPECT_TRUE(server.requestsTo("/hw2/list_view_hw_item_stu.ashx").empty());
}

}  // namespace
