/*
 * Checks how a message box opens, which touches close it, which id it reports and how it shows
 * progress. The show functions build the box and put it on the scene, a tap then closes it and
 * sends an id to the recorder, and the texts come from tables loaded in SetUp. Titles set for the
 * next box are state kept outside any box, so the order of set and show calls matters.
 */
#include "ui/layers/CTouchClearMsg.h"

#include "engine/core/ui/Button.h"
#include "tests/ui/UiTestScene.h"
#include "ui/layers/CProgressNode.h"

#include <gtest/gtest.h>

#include <vector>

using cocos2d::CCPoint;

namespace {

class TouchClearMsgTest : public UiSceneTest {
protected:
    void SetUp() override {
        UiSceneTest::SetUp();
        // Texts starting with "@" are keys into these tables: "@play" shows as "Play", while
        // "@missing" has no entry and gives no box.
        UseTextTables(R"({"RscStrings":{"btntxt_ok":"OK","btntxt_cancel":"Cancel","play":"Play"},
                          "MsgStrings":{"saved":"Saved"}})");
    }
    CCPoint Centre(cocos2d::CCNode* node) {
        const cocos2d::CCSize& size = node->getContentSize();
        return node->convertToWorldSpace(CCPoint(size.width / 2, size.height / 2));
    }

    Answers answers;
};

TEST_F(TouchClearMsgTest, WithoutButtonsAnyTouchClosesIt) {
    CTouchClearMsg* box =
        ShowTouchClearMsg("@saved", kWhite, kBlack, &answers, event_selector(Answers::OnEvent));
    ASSERT_NE(box, nullptr);
    // Closing takes the box off its parent, which could free it; this reference keeps it valid for
    // the getParent check after the tap.
    box->retain();
    harness.step();
    harness.tap(CCPoint(3, 3));
    EXPECT_EQ(box->getParent(), nullptr);
    EXPECT_EQ(answers.ids, std::vector<int>{1});
    box->release();
}

TEST_F(TouchClearMsgTest, WithButtonsOnlyAButtonClosesIt) {
    CTouchClearMsg* box = ShowTouchClearMsgBox("@saved", CTouchClearMsg::kOk | CTouchClearMsg::kCancel,
                                               &answers, event_selector(Answers::OnEvent), kWhite, kBlack);
    ASSERT_NE(box, nullptr);
    box->retain();
    harness.step();
    harness.tap(CCPoint(3, 3));
    EXPECT_EQ(box->getParent(), scene);
    EXPECT_TRUE(answers.ids.empty());

    harness.tap(Centre(box->GetButton(CTouchClearMsg::kCancel)));
    EXPECT_EQ(box->getParent(), nullptr);
    // The cancel button reports 1001, unlike the 1 sent when a box without buttons is touched.
    EXPECT_EQ(answers.ids, std::vector<int>{1001});
    box->release();
}

TEST_F(TouchClearMsgTest, PendingTitlesServeTheNextBoxOnly) {
    SetNextMsgOkText("@play");
    CTouchClearMsg* first =
        ShowTouchClearMsgBox("@saved", CTouchClearMsg::kOk, nullptr, nullptr, kWhite, kBlack);
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first->GetButton(CTouchClearMsg::kOk)->getTitleText(), "Play");

    // The pending cancel title is used up by the next box even though that box has no cancel
    // button, so the third box shows the default "Cancel".
    SetNextMsgCancelText("@play");
    ShowTouchClearMsgBox("@saved", CTouchClearMsg::kOk, nullptr, nullptr, kWhite,
                         kBlack);  // no cancel button
    CTouchClearMsg* third =
        ShowTouchClearMsgBox("@saved", CTouchClearMsg::kCancel, nullptr, nullptr, kWhite, kBlack);
    EXPECT_STREQ(third->GetButton(CTouchClearMsg::kCancel)->getTitleText(), "Cancel");
}

TEST_F(TouchClearMsgTest, ProgressOnlyWithItsBit) {
    CTouchClearMsg* plain =
        ShowTouchClearMsgBox("@saved", CTouchClearMsg::kOk, nullptr, nullptr, kWhite, kBlack);
    plain->SetProgress(50);
    EXPECT_EQ(plain->GetProgressBar(), nullptr);

    CTouchClearMsg* box = ShowTouchClearMsgBox("@saved", CTouchClearMsg::kCancel | CTouchClearMsg::kProgress,
                                               nullptr, nullptr, kWhite, kBlack);
    CProgressNode* bar = box->GetProgressBar();
    ASSERT_NE(bar, nullptr);
    box->SetProgress(100);
    // At 100 percent the bar fills the node except for one line width on either side.
    EXPECT_FLOAT_EQ(bar->GetBar()->getContentSize().width,
                    bar->getContentSize().width - 2 * bar->m_nLineWidth);
    // The bar sits between the text and the buttons.
    EXPECT_GT(bar->getPositionY(), box->GetButton(CTouchClearMsg::kCancel)->getPositionY());
}

TEST_F(TouchClearMsgTest, EmptyTextShowsNothing) {
    EXPECT_EQ(ShowTouchClearMsg("@missing", kWhite, kBlack, nullptr, nullptr), nullptr);
    EXPECT_EQ(ShowTouchClearMsgBox("", CTouchClearMsg::kOk, nullptr, nullptr, kWhite, kBlack), nullptr);
}

}  // namespace
