/*
 * Checks how a dialog reports taps and when it closes, for standard buttons, taps outside it and
 * buttons placed by the owner. A dialog sends an event id to its handler, and the handler's return
 * value decides what follows: true means handled, false leaves the dialog open unless it was told
 * to close on outside taps. The tests step the harness before and after a tap so that the scene
 * and the touches are processed.
 */
#include "ui/layers/vqDlgBox.h"

#include "tests/ui/UiTestScene.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using cocos2d::CCNode;
using cocos2d::CCPoint;
using cocos2d::CCSize;

namespace {

// Records answers; handles every id except the ones it is told to leave.
class DialogAnswers : public cocos2d::CCObject {
public:
    // Returning false for the chosen id is how a test plays an owner that does not deal with an
    // event.
    bool OnEvent(int id, void*, void* p2, void*) {
        ids.push_back(id);
        lastP2 = p2;
        return id != unhandled;
    }
    std::vector<int> ids;
    void* lastP2 = nullptr;
    int unhandled = 0;
};

class DialogTest : public UiSceneTest {
protected:
    // The base sets up first; the texts that the dialogs name by key are added after it.
    void SetUp() override {
        UiSceneTest::SetUp();
        UseTextTables(R"({"RscStrings":{"btntxt_ok":"OK","btntxt_cancel":"Cancel","award":"Award",
                          "award_text":"You read ten books"}})");
    }
    CCPoint Centre(CCNode* node) {
        const CCSize& size = node->getContentSize();
        return node->convertToWorldSpace(CCPoint(size.width / 2, size.height / 2));
    }
    // Asks for both signs: the dialog's own state and its mask being attached to the running
    // scene.
    bool Shown(vqDlgBox* dialog) { return dialog->IsShown() && dialog->GetMask()->getParent() == scene; }

    DialogAnswers answers;
};

TEST_F(DialogTest, StandardButtonAnswersAndCloses) {
    vqDlgBox* dialog =
        vqDlgBox::show("@award", "@award_text", 0x1 | 0x2, &answers, event_selector(DialogAnswers::OnEvent));
    ASSERT_NE(dialog, nullptr);
    // Holds the dialog, which is still read after the tap has closed it.
    dialog->retain();
    harness.step();
    ASSERT_EQ(dialog->GetButtons().size(), 2u);
    EXPECT_TRUE(Shown(dialog));
    const CCSize& size = dialog->getContentSize();
    EXPECT_EQ(dialog->getPosition(), CCPoint((1080 - size.width) / 2, (1920 - size.height) / 2));

    harness.tap(dialog->convertToWorldSpace(CCPoint(5, size.height - 5)));  // inside, off the buttons
    harness.step();
    EXPECT_TRUE(answers.ids.empty());

    // The second of the two buttons, asked for with 0x1 | 0x2, answers with id 1001.
    harness.tap(Centre(dialog->GetButtons()[1]));
    harness.step();
    EXPECT_EQ(answers.ids, std::vector<int>{1001});
    EXPECT_FALSE(Shown(dialog));
    dialog->Close();  // closing again does nothing
    dialog->release();
}

TEST_F(DialogTest, UnhandledTapOutsideKeepsItOpenUnlessAskedToClose) {
    answers.unhandled = vqDlgBox::kOutsideTapEvent;
    vqDlgBox* dialog =
        vqDlgBox::show("@award", "@award_text", 0x1, &answers, event_selector(DialogAnswers::OnEvent));
    ASSERT_NE(dialog, nullptr);
    dialog->retain();
    harness.step();
    harness.tap(CCPoint(5, 5));
    harness.step();
    EXPECT_EQ(answers.ids, std::vector<int>{vqDlgBox::kOutsideTapEvent});
    EXPECT_TRUE(Shown(dialog));

    // The handler still returns false, so it is this flag alone that closes the dialog now.
    dialog->closeOnOutsideTap = true;
    harness.tap(CCPoint(5, 5));
    harness.step();
    EXPECT_FALSE(Shown(dialog));
    dialog->release();
}

TEST_F(DialogTest, OwnerPlacedButtonsSitInBackgroundPixels) {
    vqDlgBox* dialog = vqDlgBox::create();
    dialog->SetHandler(&answers, event_selector(DialogAnswers::OnEvent), nullptr);
    ASSERT_TRUE(dialog->SetBackgroundImage("images/waiting.png", 128, 2.0f));
    EXPECT_EQ(dialog->getContentSize(), CCSize(2 * kSpinnerSize, 2 * kSpinnerSize));
    EXPECT_EQ(dialog->GetMask()->getOpacity(), 128);
    CCNode* button = CCNode::create();
    button->setContentSize(CCSize(20, 20));
    // Positions are given in pixels of the background image: at a scale of 2, (10, 10) becomes
    // (20, 20). The 7 comes back to the handler as its second pointer argument.
    dialog->AddButtonNode(10, 10, button, 7);
    EXPECT_EQ(button->getPosition(), CCPoint(20, 20));
    harness.step();
    harness.tap(Centre(button));
    harness.step();
    EXPECT_EQ(answers.ids, std::vector<int>{vqDlgBox::kPlacedButtonEvent});
    EXPECT_EQ(reinterpret_cast<intptr_t>(answers.lastP2), 7);
    EXPECT_FALSE(vqDlgBox::create()->SetBackgroundImage("images/missing.png", 128, 1.0f));
}

}  // namespace
