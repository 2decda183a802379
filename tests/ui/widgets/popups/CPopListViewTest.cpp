#include "ui/widgets/popups/CPopListView.h"

#include "engine/core/CCKeypadDispatcher.h"
#include "tests/ui/widgets/popups/PopNodeTestSupport.h"
#include "ui/widgets/CListView.h"

#include <gtest/gtest.h>

using cocos2d::CCSize;
using popnodetest::PopupAnswers;

namespace {

class PopListView : public popnodetest::PopupTest {
protected:
    // A shown list box of `rows` rows 100 high.
    CPopListView* Shown(int rows, int flags = 0x3) {
        CPopListView* box = CPopListView::create();
        box->InitList(flags, 80);
        for (int i = 0; i < rows; ++i)
            box->AddItem(Content(CCSize(500, 100)));
        box->event.SetHandler(answers, event_selector(PopupAnswers::OnEvent), nullptr);
        EXPECT_TRUE(box->Show());
        return box;
    }
    static std::vector<int> ButtonIds(CPopNode* popup) {
        std::vector<int> ids;
        for (CPopNodeButtonInfo* button : popup->GetButtons())
            ids.push_back(button->id);
        return ids;
    }
};

TEST_F(PopListView, AddsTheFlaggedButtonsInTheirFixedOrder) {
    struct Case {
        int flags;
        std::vector<int> ids;
    } cases[] = {
        {0, {}},
        {0x3, {1000, 1001}},
        {0x21, {1000, 1005}},
        {0x7f, {1000, 1004, 1003, 1002, 1001, 1005, 1006}},
        {0x42, {1001, 1006}},
    };
    for (const Case& c : cases) {
        CPopListView* box = CPopListView::create();
        ASSERT_TRUE(box->InitList(c.flags, 90));
        EXPECT_EQ(ButtonIds(box), c.ids) << std::hex << c.flags;
    }
}

TEST_F(PopListView, CustomButtonTextsReplaceTheStandardOnes) {
    CPopListView* box = CPopListView::create();
    box->buttonTexts[CPopListView::kTextCancel] = "@mine";
    box->buttonTexts[CPopListView::kTextNext] = "Later";
    box->InitList(0x23, 90);
    std::vector<std::string> texts;
    for (CPopNodeButtonInfo* button : box->GetButtons())
        texts.push_back(button->text);
    EXPECT_EQ(texts, (std::vector<std::string>{"OK", "Mine", "Later"}));
}

TEST_F(PopListView, TheListIsAShareOfTheSceneWideAndAtMostSeventyPercentHigh) {
    struct Case {
        int rows;
        bool scrolls;
    } cases[] = {{3, false}, {200, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        CPopListView* box = Shown(c.rows);
        CListView* list = box->GetList();
        EXPECT_FLOAT_EQ(box->listWidth, 0.8f * 1080);
        const float rowsHeight = c.rows * 100 + (c.rows - 1) * box->itemSpacing;
        const float expected = c.scrolls ? 0.7f * 1920 : rowsHeight;
        EXPECT_NEAR(list->getViewSize().height, expected, 1.0f);
        EXPECT_NEAR(box->content->getContentSize().height, expected, 1.0f);
        EXPECT_EQ(list->getContentSize().height > list->getViewSize().height + 1, c.scrolls);
        box->Close();
    }
}

TEST_F(PopListView, WithoutAListThereIsNothingToShow) {
    CPopListView* box = CPopListView::create();
    EXPECT_FALSE(box->AddItem(Content(CCSize(10, 10))));
    EXPECT_FALSE(box->Show());
}

TEST_F(PopListView, TheBackKeyAnswersCancelAndClosesOnlyAListBox) {
    CPopListView* box = Shown(2);
    harness.backKey();
    EXPECT_EQ(answers->Ids(), std::vector<int>{1001});
    EXPECT_TRUE(box->IsClosed());
    EXPECT_EQ(box->getParent(), nullptr);

    CPopNode* plain = CPopNode::create();
    plain->SetContent(Content(CCSize(100, 100)));
    ASSERT_TRUE(plain->Show());
    harness.backKey();
    EXPECT_FALSE(plain->IsClosed()) << "other pop-ups leave the back key alone";
    plain->Close();
}

TEST_F(PopListView, TheBackKeyGoesNoFurtherThanTheListBox) {
    // A keypad delegate below the box that would hear the key if the box let it through.
    class Screen : public cocos2d::CCLayer {
    public:
        void keyBackClicked() override { ++heard; }
        int heard = 0;
    };
    auto* screen = new Screen();
    screen->init();
    scene->addChild(screen);
    screen->setKeypadEnabled(true);
    Shown(1);
    harness.backKey();
    EXPECT_EQ(screen->heard, 0);
    harness.backKey();
    EXPECT_EQ(screen->heard, 1) << "with the box gone the screen has it again";
    screen->release();
}

}  // namespace
