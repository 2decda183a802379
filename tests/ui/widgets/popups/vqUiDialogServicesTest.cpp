/*
 * Shows message boxes through vqUiDialogServices, presses their buttons by position and checks
 * which answers reach the target. Boxes() lists the boxes that are open, Titles() reads a box's
 * button labels, and BoxAnswers records each answer as an event and button pair. Several calls
 * find a box by the target it was shown for, so two targets are used where boxes must be told
 * apart. A press answers the target, whereas closing a box from code answers nobody.
 */
#include "runtime/vqEventIds.h"
#include "ui/widgets/popups/vqUiDialogServices.h"

#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCScene.h"
#include "testing/ScopedService.h"
#include "ui/layers/CProgressNode.h"
#include "tests/ui/widgets/popups/PopNodeTestSupport.h"
#include "ui/widgets/popups/CMsgBox.h"
#include "ui/widgets/popups/vqMySetupServices.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using cocos2d::CCPoint;

namespace {

// Records message-box answers as (event, button) pairs.
class BoxAnswers : public cocos2d::CCObject {
public:
    void OnAnswer(int eventId, int buttonId, void*, void*) { answers.emplace_back(eventId, buttonId); }
    std::vector<std::pair<int, int>> answers;
};

// Fixture with the dialog service under test and one target, whose single reference is given back
// in TearDown().
class UiDialogServicesTest : public popnodetest::PopupTest {
protected:
    void TearDown() override {
        // The pop-up and the target go before the base class takes the scene down.
        CloseCurrentPopNode();
        target->release();
        PopupTest::TearDown();
    }
    // Returns a copy of the list, so a stored result does not follow later changes. The tests call
    // it again after each step.
    static std::vector<CMsgBox*> Boxes() { return CMsgBox::GetOpenBoxes(); }
    // Titles come in the order of the cells, the same order that ButtonCentre() counts in.
    // Children that are not labels are skipped.
    static std::vector<std::string> Titles(CMsgBox* box) {
        std::vector<std::string> titles;
        for (cocos2d::CCLayerColor* cell : box->buttonRow->GetCells())
            for (unsigned i = 0; i < cell->getChildrenCount(); ++i)
                if (auto* label = dynamic_cast<cocos2d::CCLabelTTF*>(cell->getChildren()->objectAtIndex(i)))
                    titles.push_back(label->getString());
        return titles;
    }

    vqUiDialogServices dialogs;
    BoxAnswers* target = new BoxAnswers();
};

TEST_F(UiDialogServicesTest, ButtonsAnswerEvent2001WithTheirIds) {
    struct Case {
        int flags;
        int button;  // index of the button to press
        int expectedId;
    } cases[] = {
        {kMsgBoxOk | kMsgBoxCancel, 1, 1001},
        {kMsgBoxOk | kMsgBoxCancel, 0, vqAnswers::kOk},
        {kMsgBoxContinue | kMsgBoxBack, 1, 1002},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        // The target is shared by all cases, so answers of the previous one must go first.
        target->answers.clear();
        dialogs.ShowMsgBox("@failed", nullptr, c.flags, target, msgbox_selector(BoxAnswers::OnAnswer));
        ASSERT_EQ(Boxes().size(), 1u);
        // Index 0 is OK and 1 is Cancel in the first two cases, so pressing 1 answers 1001. In the
        // third case index 1 is the Back button, which answers 1002.
        TapAt(ButtonCentre(Boxes()[0], c.button));
        EXPECT_TRUE(Boxes().empty());
        EXPECT_EQ(target->answers, (std::vector<std::pair<int, int>>{{vqEvents::kClicked, c.expectedId}}));
    }
}

TEST_F(UiDialogServicesTest, EachButtonOfAQuestionBoxHasItsOwnLabel) {
    // Texts starting with "@" are keys: "@title_tip" is found in RscStrings as "Tip" and "@failed"
    // in MsgStrings as "It failed".
    dialogs.ShowMsgBox("@failed", "@title_tip", kMsgBoxOk | kMsgBoxCancel | 0x2000, target,
                       msgbox_selector(BoxAnswers::OnAnswer));
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Titles(Boxes()[0]), (std::vector<std::string>{"OK", "Cancel"}));
    EXPECT_EQ(Boxes()[0]->title, "Tip");
    EXPECT_EQ(Boxes()[0]->message, "It failed");
}

TEST_F(UiDialogServicesTest, TheNetworkButtonOpensTheCheckScreenWithoutAnswering) {
    // Stands in for the service that supplies the check screen, with an empty scene that is enough
    // to see the switch.
    class CheckScreens : public vqMySetupServices {
    public:
        cocos2d::CCScene* CreateNetCheckScene() override { return cocos2d::CCScene::create(); }
    } screens;
    vqtest::ScopedService<vqMySetupServices> registration(&screens);
    dialogs.ShowMsgBox("@failed", nullptr, kMsgBoxFailIcon | kMsgBoxOk | kMsgBoxNetwork, target,
                       msgbox_selector(BoxAnswers::OnAnswer));
    ASSERT_EQ(Boxes().size(), 1u);
    CMsgBox* box = Boxes()[0];
    EXPECT_EQ(Titles(box), (std::vector<std::string>{"OK", "Network"}));
    TapAt(ButtonCentre(box, 1));
    EXPECT_TRUE(target->answers.empty());
    // This button is an exception: the box stays open and its target still waits for an answer
    // while another scene runs.
    EXPECT_FALSE(box->IsClosed());
    EXPECT_NE(harness.director().getRunningScene(), scene);
}

TEST_F(UiDialogServicesTest, OnlyABoxWithoutCallbackIsReplacedByTheNext) {
    dialogs.ShowMsgBox("@failed", nullptr, kMsgBoxOk, target, msgbox_selector(BoxAnswers::OnAnswer));
    // A box without target and callback becomes the current pop-up, and the next of its kind may
    // take its place. The first box has a callback and is left alone.
    dialogs.ShowMsgBox("@failed", nullptr, kMsgBoxOk, nullptr, nullptr);
    EXPECT_EQ(dialogs.GetOpenMsgBoxCount(), 2) << "a box someone waits for stays";

    dialogs.ShowMsgBox("@failed", nullptr, kMsgBoxOk, nullptr, nullptr);
    EXPECT_EQ(dialogs.GetOpenMsgBoxCount(), 2) << "the current pop-up was replaced";

    // Closes the box without callback, so the one left is the first box. It must still answer when
    // pressed.
    dialogs.CloseCurrentPopup();
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_TRUE(target->answers.empty()) << "closing answers nobody";
    TapAt(ButtonCentre(Boxes()[0], 0));
    EXPECT_EQ(target->answers.size(), 1u);
}

TEST_F(UiDialogServicesTest, CustomButtonsKeepTheirTitlesAndTheBoxClosesOnAPress) {
    ASSERT_TRUE(dialogs.ShowMessageBoxFor("@failed",
                                          {{"@btntxt_ok", vqAnswers::kOk}, {"Later", 7}, {"Never", 8}},
                                          target, msgbox_selector(BoxAnswers::OnAnswer)));
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Titles(Boxes()[0]), (std::vector<std::string>{"OK", "Later", "Never"}));
    // The third button carries id 8, and that id is what the target receives, not the index 2.
    TapAt(ButtonCentre(Boxes()[0], 2));
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(target->answers, (std::vector<std::pair<int, int>>{{vqEvents::kClicked, 8}}));

    ASSERT_TRUE(dialogs.ShowMessageBox("@failed", {{"Alone", 3}}));
    // A box shown without a target is the current pop-up.
    EXPECT_EQ(GetCurrentPopNode(), Boxes().at(0));
    // An empty message is refused with false and opens no box.
    EXPECT_FALSE(dialogs.ShowMessageBox("", {{"Stale", 1}})) << "nothing to show";
}

TEST_F(UiDialogServicesTest, TheBoxOfATargetCanBeRelabelledAndClosedWithoutAnswer) {
    auto* other = new BoxAnswers();
    dialogs.ShowMsgBox("@failed", nullptr, kMsgBoxOk, other, msgbox_selector(BoxAnswers::OnAnswer));
    dialogs.ShowMsgBox("@failed", nullptr, kMsgBoxOk | kMsgBoxCancel, target,
                       msgbox_selector(BoxAnswers::OnAnswer));
    ASSERT_EQ(Boxes().size(), 2u);
    // Boxes are listed in the order they were opened, so index 1 is the box of target and index 0
    // that of other.
    CMsgBox* box = Boxes()[1];

    // The box is found by its target and the button by its answer id. If either is missing the
    // call returns false.
    EXPECT_TRUE(dialogs.SetMsgBoxButtonText(target, vqAnswers::kOk, "@btntxt_net"));
    EXPECT_EQ(Titles(box), (std::vector<std::string>{"Network", "Cancel"}));
    EXPECT_FALSE(dialogs.SetMsgBoxButtonText(target, vqAnswers::kNet, "@btntxt_net")) << "no such button";
    EXPECT_TRUE(dialogs.SetMsgBoxText(target, "3 seconds left"));
    EXPECT_STREQ(box->label->getString(), "3 seconds left");
    EXPECT_EQ(Titles(Boxes()[0]), std::vector<std::string>{"OK"}) << "the other box is untouched";

    dialogs.CloseMsgBoxOf(target);
    ASSERT_EQ(Boxes().size(), 1u);
    // Gives a delayed answer the time to arrive, so the check below would notice one.
    harness.advance(0.2f);
    EXPECT_TRUE(target->answers.empty());
    EXPECT_FALSE(dialogs.SetMsgBoxText(target, "@failed")) << "its box is gone";
    // The box of the other target has kept working and answers its own target.
    TapAt(ButtonCentre(Boxes()[0], 0));
    EXPECT_EQ(other->answers.size(), 1u);
    other->release();
}

// A transfer's box shows a bar under its text that its target moves; the cancel button still answers.
TEST_F(UiDialogServicesTest, AProgressBoxShowsABarItsTargetMoves) {
    // Without an open box for the target there is nothing to move, and the call reports that with
    // false.
    EXPECT_FALSE(dialogs.SetMsgBoxProgress(target, 10)) << "no box yet";
    ASSERT_TRUE(dialogs.ShowProgressBoxFor("@failed", {{"@btntxt_cancel", 1001}}, target,
                                           msgbox_selector(BoxAnswers::OnAnswer)));
    ASSERT_EQ(Boxes().size(), 1u);
    CMsgBox* box = Boxes()[0];
    ASSERT_NE(box->progress, nullptr);
    // The full width is the measure for the bar inside: it starts almost empty, and 40 percent
    // must give 0.4 of that width, give or take a twentieth of it.
    const float full = box->progress->getContentSize().width;
    EXPECT_LT(box->progress->GetBar()->getContentSize().width, 1.0f);
    EXPECT_TRUE(dialogs.SetMsgBoxProgress(target, 40));
    EXPECT_NEAR(box->progress->GetBar()->getContentSize().width, full * 0.4f, full * 0.05f);
    EXPECT_EQ(Titles(box), std::vector<std::string>{"Cancel"});
    TapAt(ButtonCentre(box, 0));
    EXPECT_EQ(target->answers, (std::vector<std::pair<int, int>>{{vqEvents::kClicked, 1001}}));
    EXPECT_FALSE(dialogs.SetMsgBoxProgress(target, 50)) << "its box is gone";
}

TEST_F(UiDialogServicesTest, TargetStaysAliveUntilItsBoxIsReleasedButNeverTheSceneItIsOn) {
    auto* owner = new BoxAnswers();
    dialogs.ShowMsgBox("@failed", nullptr, kMsgBoxOk, owner, msgbox_selector(BoxAnswers::OnAnswer));
    EXPECT_EQ(owner->retainCount(), 2u) << "the test keeps one, the box another";
    TapAt(ButtonCentre(Boxes()[0], 0));
    EXPECT_EQ(owner->answers.size(), 1u);
    // The box is closed at the press but lets go of its target a little later, so some frames must
    // pass before the count is back to one.
    harness.advance(0.2f);
    EXPECT_TRUE(owner->isSingleReference());
    owner->release();

    // Lets references left from earlier frames settle before the count is taken.
    harness.step();
    const unsigned sceneCount = scene->retainCount();
    // The scene holds the box as part of its tree. If the box held the scene too, each would keep
    // the other alive. No button is pressed here, as the scene has no OnAnswer to call.
    dialogs.ShowMsgBox("@failed", nullptr, kMsgBoxOk, scene, msgbox_selector(BoxAnswers::OnAnswer));
    EXPECT_EQ(scene->retainCount(), sceneCount) << "the screen the box is on is not held by it";
    dialogs.CloseMsgBoxOf(scene);
}

}  // namespace
