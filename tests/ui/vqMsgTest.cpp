/*
 * Shows message boxes on a test scene and checks their layout and the ids they answer with. The
 * flags passed to Show choose the buttons, and the closing tap or call leaves an id in the shared
 * Answers object. Show also runs a frame, so the box can be measured and tapped once it returns.
 */
#include "ui/layers/vqMsg.h"

#include "tests/ui/UiTestScene.h"
#include "ui/layers/CProgressNode.h"

#include <gtest/gtest.h>

#include <vector>

using cocos2d::CCPoint;
using cocos2d::CCSize;

namespace {

class MessageBoxTest : public UiSceneTest {
protected:
    void SetUp() override {
        UiSceneTest::SetUp();
        UseTextTables(R"({"RscStrings":{"btntxt_ok":"OK","btntxt_cancel":"Cancel","btntxt_back":"Back",
                          "btntxt_continue":"Continue","export":"Export"},
                          "MsgStrings":{"exporting":"Exporting the works"}})");
    }

    // A percent of -1 makes a box without a progress bar, while 0 makes one with an empty bar.
    vqMsg* Show(int flags, int percent = -1) {
        vqMsg* box =
            vqMsg::show("@export", "@exporting", flags, &answers, event_selector(Answers::OnEvent), percent);
        harness.step();
        return box;
    }
    CCPoint ScreenPoint(vqMsg* box, CCPoint local) { return box->convertToWorldSpace(local); }
    bool OnScene(vqMsg* box) { return box->getParent() == scene; }

    Answers answers;
};

TEST_F(MessageBoxTest, WithoutButtonsATapOutsideClosesWithOne) {
    vqMsg* box = Show(0);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetButtonCount(), 0);
    EXPECT_EQ(box->GetLineCount(), 0);
    // Closing takes the box off the scene, which could free it. The extra reference keeps the
    // pointer valid for the OnScene check after that.
    box->retain();
    harness.tap(ScreenPoint(box, CCPoint(10, 10)));  // inside
    EXPECT_TRUE(OnScene(box));
    harness.tap(CCPoint(5, 5));
    EXPECT_FALSE(OnScene(box));
    // With no buttons the answer is 1, which is not the id of a button.
    EXPECT_EQ(answers.ids, std::vector<int>{1});
    box->release();
}

TEST_F(MessageBoxTest, TwoButtonsShareTheWidthAndTheTappedOneAnswers) {
    vqMsg* box = Show(0x1 | 0x2);
    ASSERT_EQ(box->GetButtonCount(), 2);
    const float width = box->getContentSize().width;
    EXPECT_GE(width, 540);
    ASSERT_EQ(box->GetLineCount(), 2);  // the rule above the row and one between the buttons
    EXPECT_FLOAT_EQ(box->GetLine(1)[0].x, width / 2);
    for (int i = 0; i < 2; ++i) {
        const cocos2d::CCRect r = box->GetButtonRect(i);
        // Each button is centred in its half: a width of 540 gives 135 and 405.
        EXPECT_NEAR(r.getMidX(), width / 4 + i * width / 2, 0.5) << i;
    }
    const cocos2d::CCRect cancel = box->GetButtonRect(1);
    harness.tap(ScreenPoint(box, CCPoint(cancel.getMidX(), cancel.getMidY())));
    EXPECT_EQ(answers.ids, std::vector<int>{1001});
}

TEST_F(MessageBoxTest, CloseAsCancelAnswersCancelOrOne) {
    struct Case {
        // The answer is 1001 when flag 0x2 brings a cancel button, whatever else is set, and 1
        // without it.
        int flags;
        int id;
    } cases[] = {{0x1 | 0x2, 1001}, {0x1, 1}, {0x8 | 0x4 | 0x2, 1001}};
    for (const Case& c : cases) {
        answers.ids.clear();
        Show(c.flags)->CloseAsCancel();
        EXPECT_EQ(answers.ids, std::vector<int>{c.id}) << c.flags;
    }
}

TEST_F(MessageBoxTest, ProgressBarFollowsTheStoredPercent) {
    vqMsg* box = Show(0x2, 0);
    CProgressNode* bar = box->GetProgressBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->GetBar()->getContentSize().width, 0);
    box->progressPercent = 50;
    box->UpdateProgressBar();
    // The bar fills only the space between the borders. At 300 wide with a border of 2 that is
    // 296, so 50 percent gives 148.
    const float inner = bar->getContentSize().width - 2 * bar->m_nLineWidth;
    EXPECT_FLOAT_EQ(bar->GetBar()->getContentSize().width, inner / 2);
    EXPECT_EQ(Show(0x2)->GetProgressBar(), nullptr);
}

TEST_F(MessageBoxTest, LongTitleWrapsAndWidensTheBox) {
    // There are no spaces to break at, so the title must wrap inside the word. The limit is 0.85 *
    // 1080 = 918, and a label that wide needs a box of at least 998.
    const std::string title(200, 'W');
    vqMsg* box = vqMsg::show(title.c_str(), nullptr, 0x1, nullptr, nullptr, -1);
    ASSERT_NE(box, nullptr);
    cocos2d::CCLabelTTF* label = nullptr;
    for (cocos2d::CCObject* child : *box->getChildren()) {
        auto* l = dynamic_cast<cocos2d::CCLabelTTF*>(child);
        if (l && l->getString() == title)
            label = l;
    }
    ASSERT_NE(label, nullptr);
    EXPECT_LE(label->getContentSize().width, 0.85f * 1080);
    EXPECT_GE(box->getContentSize().width, label->getContentSize().width + 80);
}

}  // namespace
