/*
 * Shows message boxes through vqUiDialogServices on a test scene, presses their buttons and checks
 * who is answered and which boxes remain. Boxes are found by looking through the scene's children,
 * and answers are collected by a reference-counted BoxAnswers target. The tests tell apart boxes
 * with a callback, which stay until pressed or closed by their target, and boxes without one,
 * which the next such box replaces.
 */
#include "ui/layers/vqUiDialogServices.h"

#include "engine/core/ui/Button.h"
#include "tests/ui/UiTestScene.h"
#include "ui/layers/CTouchClearMsg.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using cocos2d::CCPoint;

namespace {

// Records message-box answers as (event, button) pairs.
class BoxAnswers : public cocos2d::CCObject {
public:
    // Has the parameter list that msgbox_selector expects; the two pointers are not looked at.
    void OnAnswer(int eventId, int buttonId, void*, void*) { answers.emplace_back(eventId, buttonId); }
    std::vector<std::pair<int, int>> answers;
};

class UiDialogServicesTest : public UiSceneTest {
protected:
    void SetUp() override {
        UiSceneTest::SetUp();
        // Texts starting with "@" are looked up by key in these tables, so "@btntxt_ok" becomes
        // "OK". The key "missing" is left out of both, which a later test relies on.
        UseTextTables(R"({"RscStrings":{"btntxt_ok":"OK","btntxt_cancel":"Cancel","btntxt_net":"Network",
                                        "title_tip":"Tip"},
                          "MsgStrings":{"failed":"It failed","again":"Try again"}})");
    }

    // The framed boxes on the running scene, oldest first.
    std::vector<CTouchClearMsg*> Boxes() {
        std::vector<CTouchClearMsg*> boxes;
        cocos2d::CCArray* children = scene->getChildren();
        for (unsigned i = 0; children && i < children->count(); ++i)
            if (auto* box = dynamic_cast<CTouchClearMsg*>(children->objectAtIndex(i)))
                boxes.push_back(box);
        return boxes;
    }
    void Tap(cocos2d::CCNode* node) {
        const cocos2d::CCSize& size = node->getContentSize();
        // A frame is run first so that a box shown just before is part of the scene when the touch
        // arrives.
        harness.step();
        harness.tap(node->convertToWorldSpace(CCPoint(size.width / 2, size.height / 2)));
    }

    // Boxes still shown at the end hold the target until the engine goes.
    ~UiDialogServicesTest() override { target.release(); }

    vqUiDialogServices dialogs;
    // Lives on the heap because boxes retain their target. The destructor gives up only the test's
    // own reference, so a box that is still open can keep the object longer than the fixture.
    BoxAnswers& target = *new BoxAnswers();
};

TEST_F(UiDialogServicesTest, ButtonsAnswerEvent2001WithTheirIds) {
    struct Case {
        int flags;
        int slot;  // the box's button to press
        int expectedId;
    } cases[] = {
        {kMsgBoxOk | kMsgBoxCancel, CTouchClearMsg::kCancel, 1001},
        {kMsgBoxOk | kMsgBoxCancel, CTouchClearMsg::kOk, kButtonIdOk},
        {kMsgBoxFailIcon | kMsgBoxOk | kMsgBoxNetwork, CTouchClearMsg::kContinue, kButtonIdNetwork},
        {kMsgBoxContinue, CTouchClearMsg::kContinue, 1003},
    };
    for (const Case& c : cases) {
        target.answers.clear();
        dialogs.ShowMsgBox("@failed", nullptr, c.flags, &target, msgbox_selector(BoxAnswers::OnAnswer));
        ASSERT_EQ(Boxes().size(), 1u) << c.flags;
        Tap(Boxes()[0]->GetButton(c.slot));
        EXPECT_TRUE(Boxes().empty()) << c.flags;
        EXPECT_EQ(target.answers, (std::vector<std::pair<int, int>>{{kMsgBoxButtonEvent, c.expectedId}}))
            << c.flags;
    }
}

TEST_F(UiDialogServicesTest, NetworkButtonShowsItsOwnTitle) {
    dialogs.ShowMsgBox("@failed", "@title_tip", kMsgBoxFailIcon | kMsgBoxOk | kMsgBoxNetwork, &target,
                       msgbox_selector(BoxAnswers::OnAnswer));
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_STREQ(Boxes()[0]->GetButton(CTouchClearMsg::kContinue)->getTitleText(), "Network");
    EXPECT_STREQ(Boxes()[0]->GetButton(CTouchClearMsg::kOk)->getTitleText(), "OK");
}

TEST_F(UiDialogServicesTest, OnlyABoxWithoutCallbackIsReplacedByTheNext) {
    dialogs.ShowMsgBox("@failed", nullptr, kMsgBoxOk, &target, msgbox_selector(BoxAnswers::OnAnswer));
    // This box has no callback, so it becomes the current pop-up next to the waiting one: two
    // boxes. The third call replaces it and the count stays two; closing the current pop-up then
    // leaves only the first.
    dialogs.ShowMsgBox("@again", nullptr, kMsgBoxOk, nullptr, nullptr);
    EXPECT_EQ(Boxes().size(), 2u) << "a box someone waits for stays";

    dialogs.ShowMsgBox("@failed", nullptr, kMsgBoxOk, nullptr, nullptr);
    EXPECT_EQ(Boxes().size(), 2u) << "the current pop-up was replaced";

    dialogs.CloseCurrentPopup();
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_TRUE(target.answers.empty()) << "closing answers nobody";
    Tap(Boxes()[0]->GetButton(CTouchClearMsg::kOk));
    EXPECT_EQ(target.answers.size(), 1u);
}

TEST_F(UiDialogServicesTest, CustomButtonsKeepTheirTitlesAndTheBoxClosesOnAPress) {
    // Buttons fill the slots in the order given: the first goes to kOk and the second to
    // kContinue. A title without "@" is shown as it is.
    ASSERT_TRUE(dialogs.ShowMessageBox("@again", {{"@btntxt_ok", kButtonIdOk}, {"Later", 7}}));
    ASSERT_EQ(Boxes().size(), 1u);
    CTouchClearMsg* box = Boxes()[0];
    EXPECT_STREQ(box->GetButton(CTouchClearMsg::kOk)->getTitleText(), "OK");
    EXPECT_STREQ(box->GetButton(CTouchClearMsg::kContinue)->getTitleText(), "Later");
    Tap(box->GetButton(CTouchClearMsg::kContinue));
    EXPECT_TRUE(Boxes().empty());
    dialogs.CloseCurrentPopup();  // the closed box is no longer current

    // The unknown text key makes the call fail, and the titles passed with it must not turn up on
    // the next box.
    EXPECT_FALSE(dialogs.ShowMessageBox("@missing", {{"Stale", 1}}));
    dialogs.ShowMsgBox("@failed", nullptr, kMsgBoxContinue, nullptr, nullptr);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_STRNE(Boxes()[0]->GetButton(CTouchClearMsg::kContinue)->getTitleText(), "Stale");
}

TEST_F(UiDialogServicesTest, TheBoxOfATargetCanBeRelabelledAndClosedWithoutAnswer) {
    BoxAnswers& other = *new BoxAnswers();
    dialogs.ShowMsgBox("@again", nullptr, kMsgBoxOk, &other, msgbox_selector(BoxAnswers::OnAnswer));
    dialogs.ShowMsgBox("@failed", nullptr, kMsgBoxOk | kMsgBoxCancel, &target,
                       msgbox_selector(BoxAnswers::OnAnswer));
    ASSERT_EQ(Boxes().size(), 2u);
    // Boxes are listed oldest first, so index 1 belongs to target and index 0 to other.
    CTouchClearMsg* box = Boxes()[1];

    EXPECT_TRUE(dialogs.SetMsgBoxButtonText(&target, kButtonIdOk, "@btntxt_net"));
    EXPECT_STREQ(box->GetButton(CTouchClearMsg::kOk)->getTitleText(), "Network");
    EXPECT_FALSE(dialogs.SetMsgBoxButtonText(&target, kButtonIdNetwork, "@btntxt_net")) << "no such button";
    EXPECT_TRUE(dialogs.SetMsgBoxText(&target, "@again"));
    EXPECT_STREQ(Boxes()[0]->GetButton(CTouchClearMsg::kOk)->getTitleText(), "OK")
        << "the other box is untouched";

    // Picks the box by its target, not by age or by being current, and sends no answer.
    dialogs.CloseMsgBoxOf(&target);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_TRUE(target.answers.empty());
    EXPECT_FALSE(dialogs.SetMsgBoxText(&target, "@again")) << "its box is gone";
    Tap(Boxes()[0]->GetButton(CTouchClearMsg::kOk));
    EXPECT_EQ(other.answers.size(), 1u);
    other.release();
}

TEST_F(UiDialogServicesTest, TargetStaysAliveUntilItsBoxAnswers) {
    auto* owner = new BoxAnswers();
    dialogs.ShowMsgBox("@failed", nullptr, kMsgBoxOk, owner, msgbox_selector(BoxAnswers::OnAnswer));
    // Creating the object gives one reference and showing the box adds a second. After the answer
    // and one more frame only the test's reference is left.
    EXPECT_EQ(owner->retainCount(), 2u) << "the test keeps one, the box another";
    Tap(Boxes()[0]->GetButton(CTouchClearMsg::kOk));
    EXPECT_EQ(owner->answers.size(), 1u);
    harness.step();
    EXPECT_TRUE(owner->isSingleReference());
    owner->release();
}

}  // namespace
