#include "features/homework_v1/teacher/CHomeWorkShowItem.h"

#include "features/homework_v1/public/CHWItemInfo.h"
#include "features/homework_v1/public/CHWStatInfo.h"
#include "features/homework_v1/records/CRHWInfo.h"
#include "features/homework_v1/teacher/CHWItemShowInfo.h"
#include "testing/RecordingPersonInfo.h"
#include "testing/RecordingPlatform.h"
#include "testing/ScopedService.h"
#include "tests/features/homework_v1/HWTeacherFixture.h"
#include "ui/widgets/controls/CLCClickList.h"
#include "ui/widgets/controls/CLCTitle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace hwtest;

// Class 7 of four pupils: a single choice keyed C, a fill-in keyed "a|b" with an explanation, a notice.
const char* const kThreeItems =
    R"({"result":0,"hw_list_type":1,"hw_class_array":[{"class_id":7,"cnt_stu":4,"cnt_read":4,"cnt_submit":3}],)"
    R"("item_array":[)"
    R"({"item_id":11,"item_type":4,"priority":1,"options_count":4,"correct_answer":"2","item_context":"{\"list\":[{\"type\":1,\"text\":\"Pick\"}]}"},)"
    R"({"item_id":12,"item_type":6,"priority":2,"correct_answer":"a|b","explain":"{\"list\":[{\"type\":1,\"text\":\"Why\"}]}","item_context":"{\"list\":[{\"type\":1,\"text\":\"Fill\"}]}"},)"
    R"({"item_id":13,"item_type":1,"priority":3,"item_context":"{\"list\":[{\"type\":1,\"text\":\"Read\"}]}"}]})";

struct Shown {
    std::string caption;
    std::vector<int> users;
    bool operator==(const Shown&) const = default;
};

void PrintTo(const Shown& shown, std::ostream* out) {
    *out << shown.caption << testing::PrintToString(shown.users);
}

class HWItemResults : public HWTeacherView {
protected:
    void SetUp() override {
        HWTeacherView::SetUp();
        server.on("GET", "/hw2/list_view_hw_item_stu.ashx", [this](const vqtest::RecordedRequest& request) {
            if (failAnswers)
                return vqtest::jsonReply(R"({"result":3,"msg":"Busy."})");
            if (request.queryValue("item_id") == "12")
                return vqtest::jsonReply(R"({"result":0,"stu_array":[{"user_id":1,"answer_body":"a|b"},)"
                                         R"({"user_id":2,"answer_body":"c|d"},"x"]})");
            return vqtest::jsonReply(R"({"result":0,"stu_array":[{"user_id":1,"answer_options":"0"},)"
                                     R"({"user_id":2,"answer_options":"0"},{"user_id":3,"answer_options":"2"},)"
                                     R"({"user_id":3,"answer_options":"1"}]})");
        });
        server.on("GET", "/hw2/list_view_hw_stu_stat.ashx",
                  vqtest::jsonReply(R"({"result":0,"stu_stat_array":[{"user_id":1},{"user_id":2},{"user_id":3},)"
                                    R"({"user_id":4},{"user_id":4},7]})"));
    }
    CHomeWorkShowItem* openItem(CHomeWorkShow* view, unsigned index) {
        view->OpenItemResults(static_cast<CHWItemInfo*>(view->Items()->objectAtIndex(index)));
        if (!harness.stepUntil([&] { return runningAs<CHomeWorkShowItem>() != nullptr; }))
            return nullptr;
        harness.steps(2);
        return runningAs<CHomeWorkShowItem>();
    }
    static std::vector<Shown> Lists(CHomeWorkShowItem* view) {
        std::vector<Shown> lists;
        for (int i = 0; i < view->listView->GetCellCount(); ++i)
            if (auto* list = dynamic_cast<CLCClickList*>(view->listView->GetNodeAt(i))) {
                Shown shown{list->caption, {}};
                for (int row = 0; row < list->GetItemCount(); ++row)
                    shown.users.push_back(static_cast<int>(reinterpret_cast<intptr_t>(list->GetItemData(row))));
                lists.push_back(shown);
            }
        return lists;
    }
    static std::vector<std::string> Texts(CHomeWorkShowItem* view) {
        std::vector<std::string> texts;
        for (int i = 0; i < view->listView->GetCellCount(); ++i)
            if (auto* text = dynamic_cast<CLCText*>(view->listView->GetNodeAt(i)))
                texts.push_back(text->caption + text->text);
        return texts;
    }
    static bool Shows(CHomeWorkShowItem* view, const std::string& text) {
        const std::vector<std::string> texts = Texts(view);
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }

    vqtest::RecordingPersonInfo personInfo;
    vqtest::ScopedService<vqPersonInfoServices> personInfoRegistered{personInfo};
    bool failAnswers = false;
};

TEST_F(HWItemResults, AChoiceShowsItsGroupsTheKeysGroupAndThePupilsWithoutAnAnswer) {
    CHomeWorkShow* view = open(Record(kThreeItems, 8));
    ASSERT_NE(view, nullptr);
    CHomeWorkShowItem* item = openItem(view, 0);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(server.requestsTo("/hw2/list_view_hw_item_stu.ashx")[0].query, "hw_id=H+1%26x&class_id=-1&item_id=11");
    EXPECT_EQ(server.requestsTo("/hw2/list_view_hw_stu_stat.ashx")[0].query, "hw_id=H+1%26x&class_id=7");
    // The key, then A to D (pupil 3's second answer is dropped), then the one pupil who gave none.
    EXPECT_EQ(Lists(item), (std::vector<Shown>{{"Answer", {0}},
                                               {"Picked A", {1, 2}},
                                               {"Picked B", {0}},
                                               {"Picked C (right)", {3}},
                                               {"Picked D", {0}},
                                               {"No answer", {-4}}}));
    const std::vector<int> buttons{CCommonScene::kMore, CCommonScene::kNext, CCommonScene::kPrev};
    EXPECT_EQ(item->buttonOrder, buttons);
    EXPECT_EQ(item->Neighbour(-1), nullptr);
    // A pupil without an answer opens his person page; a "none" row opens nothing.
    EXPECT_TRUE(item->OpenPupil(-4));
    EXPECT_FALSE(item->OpenPupil(0));
    EXPECT_EQ(personInfo.opened, std::vector<int>{4});
}

TEST_F(HWItemResults, NextReplacesTheViewWithTheFillInAndItsWrongAnswers) {
    CHomeWorkShow* view = open(Record(kThreeItems, 8));
    CHomeWorkShowItem* item = openItem(view, 0);
    ASSERT_NE(item, nullptr);
    item->OnNextButton(nullptr, cocos2d::ui::TOUCH_EVENT_ENDED);
    ASSERT_TRUE(harness.stepUntil([&] { return runningAs<CHomeWorkShowItem>() != item; }));
    harness.steps(2);
    CHomeWorkShowItem* fill = runningAs<CHomeWorkShowItem>();
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(fill->shown->item->item_id, 12);
    // The class's pupils are loaded once.
    EXPECT_EQ(server.requestsTo("/hw2/list_view_hw_stu_stat.ashx").size(), 1u);
    bool wrongLine = false;
    for (const std::string& text : Texts(fill))
        wrongLine = wrongLine || text.find("c  d") != std::string::npos;
    EXPECT_TRUE(wrongLine) << testing::PrintToString(Texts(fill));
    // Back on the view below: the item view was replaced, not stacked.
    cocos2d::CCDirector::sharedDirector()->popScene();
    harness.steps(3);
    EXPECT_EQ(running(), view);
}

TEST_F(HWItemResults, AFailedAnswersLoadOpensNothingAndIsAskedAgain) {
    failAnswers = true;
    CHomeWorkShow* view = open(Record(kThreeItems, 8));
    CSHWInfo* record = view->record;
    auto* first = static_cast<CHWItemInfo*>(view->Items()->objectAtIndex(0));
    view->OpenItemResults(first);
    // The failure is shown and nothing opens.
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxTexts().empty() || !dialogs.toastTexts().empty(); }));
    harness.steps(2);
    EXPECT_EQ(running(), view);
    EXPECT_EQ(record->itemShows->count(), 0u);
    failAnswers = false;
    EXPECT_TRUE(view->OpenItemResults(first));
    ASSERT_TRUE(harness.stepUntil([&] { return server.requestsTo("/hw2/list_view_hw_item_stu.ashx").size() == 2; }));
    ASSERT_TRUE(harness.stepUntil([&] { return runningAs<CHomeWorkShowItem>() != nullptr; }));
    EXPECT_EQ(server.requestsTo("/hw2/list_view_hw_item_stu.ashx").size(), 2u);
}

TEST_F(HWItemResults, InFullScreenTheKeyAndTheExplanationWaitForATap) {
    vqtest::RecordingPlatform platform;
    vqtest::ScopedService<CPlatformInterface> registered(platform);
    platform.viewFillsWorkArea = true;
    CHomeWorkShow* view = open(Record(kThreeItems, 8));
    CHomeWorkShowItem* fill = openItem(view, 1);
    ASSERT_NE(fill, nullptr);
    ASSERT_TRUE(fill->fullScreen);
    ASSERT_NE(fill->explanationLine, nullptr);
    EXPECT_FALSE(Shows(fill, "ExplanationWhy")) << testing::PrintToString(Texts(fill));
    EXPECT_EQ(fill->hiddenWrongFills->count(), 1u);
    fill->OnShowExplanation(vqEvents::kClicked, nullptr, nullptr, nullptr);
    EXPECT_EQ(fill->explanationLine, nullptr);
    EXPECT_TRUE(Shows(fill, "ExplanationWhy")) << testing::PrintToString(Texts(fill));
    fill->OnShowWrongFills(vqEvents::kClicked, nullptr, nullptr, nullptr);
    EXPECT_EQ(fill->hiddenWrongFills->count(), 0u);
    bool wrongLine = false;
    for (const std::string& text : Texts(fill))
        wrongLine = wrongLine || text.find("c  d") != std::string::npos;
    EXPECT_TRUE(wrongLine);
}

TEST_F(HWItemResults, AReceivedHomeworksItemOffersNoExplanationEditor) {
    CRHWInfo* received = CRHWInfo::create();
    received->class_id = 7;
    received->stu_id = 40;
    vqJson detail;
    ASSERT_TRUE(detail.parse(kThreeItems));
    ASSERT_TRUE(received->ParseDetail(&detail, false));
    CHWItemShowInfo* shown =
        CHWItemShowInfo::create(static_cast<CHWItemInfo*>(received->items->objectAtIndex(0)), nullptr);
    SetGlobalParam("HomeWorkInfo", received);
    SetGlobalParam("ItemShow", shown);
    CHomeWorkShowItem* view = CHomeWorkShowItem::create();
    RemoveGlobalParam("ItemShow");
    RemoveGlobalParam("HomeWorkInfo");
    ASSERT_NE(view, nullptr);
    const std::vector<int> buttons{CCommonScene::kNext, CCommonScene::kPrev};
    EXPECT_EQ(view->buttonOrder, buttons);
}

TEST_F(HWItemResults, TwoItemsStepToEachOtherAndAViewOfAllClassesListsNoMissingPupils) {
    // Two classes: the item is read for no one class, so no pupil is listed as missing.
    CHomeWorkShow* view = open(Record(kTwoClasses, 0));
    ASSERT_NE(view, nullptr);
    CHomeWorkShowItem* first = openItem(view, 0);
    ASSERT_NE(first, nullptr);
    const std::vector<int> buttons{CCommonScene::kMore, CCommonScene::kNext, CCommonScene::kPrev};
    EXPECT_EQ(first->buttonOrder, buttons);
    EXPECT_EQ(first->Neighbour(1), view->Items()->objectAtIndex(1));
    for (const Shown& list : Lists(first))
        EXPECT_NE(list.caption, "No answer");
    EXPECT_TRUE(server.requestsTo("/hw2/list_view_hw_stu_stat.ashx").empty());
    first->OnNextButton(nullptr, cocos2d::ui::TOUCH_EVENT_ENDED);
    ASSERT_TRUE(harness.stepUntil([&] { return runningAs<CHomeWorkShowItem>() != first; }));
    CHomeWorkShowItem* second = runningAs<CHomeWorkShowItem>();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Neighbour(-1), view->Items()->objectAtIndex(0));
    EXPECT_EQ(second->Neighbour(1), nullptr);
}

TEST_F(HWItemResults, AnUploadAnswersFlowerAsksToRewardThatPupil) {
    CHomeWorkShow* view = open(Record(kThreeItems, 8));
    CHomeWorkShowItem* item = openItem(view, 0);
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->OnFlowerIconEvent(vqEvents::kClicked, nullptr, nullptr, reinterpret_cast<void*>(2)));
    EXPECT_TRUE(dialogs.boxes.empty());
    EXPECT_TRUE(item->OnFlowerIconEvent(CLCBase::kEventNotify, nullptr, nullptr, reinterpret_cast<void*>(2)));
    ASSERT_FALSE(dialogs.boxes.empty());
    EXPECT_EQ(dialogs.boxes.back().flags, 8195);
}

TEST_F(HWItemResults, ANoticeHasNoButtonsAndNoGroups) {
    CHomeWorkShow* view = open(Record(kThreeItems, 8));
    CHomeWorkShowItem* notice = openItem(view, 2);
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->buttonOrder.empty());
    EXPECT_EQ(Lists(notice), (std::vector<Shown>{{"No answer", {-4}}}));
}

}  // namespace
