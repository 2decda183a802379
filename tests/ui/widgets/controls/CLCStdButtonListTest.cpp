/*
 * Drives CLCStdButtonList and the faces of MakeStdButtonNode on a test scene and checks their
 * size, layout, titles and reaction to touch. List builds a row of buttons and adds it to the
 * scene, Tap sends a touch through the harness and runs a step, and the outcome is read from the
 * buttons' states and from the event ids Answers has recorded. In these tests state 2 means
 * selected, 3 not selected and 4 disabled. Options that shape the layout are set on a list first
 * and take effect through Build, so a list that List has already built is built again after such a
 * change.
 */
#include "runtime/vqEventIds.h"
#include "ui/widgets/controls/CLCStdButtonList.h"

#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCSprite.h"
#include "testing/FakeScreenApp.h"
#include "testing/RecordingNames.h"
#include "testing/ScopedService.h"
#include "tests/ui/UiTestScene.h"
#include "ui/common/CDynaTextMng.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

using cocos2d::CCLabelTTF;
using cocos2d::CCPoint;
using cocos2d::CCSize;

namespace {

class StdButtonListTest : public UiSceneTest {
protected:
    // A list of 200-wide buttons, styles 4 (selected) and 5 (not selected), in a control of that width.
    CLCStdButtonList* List(float width, int buttons, int kind, int firstState = 3) {
        CLCStdButtonList* list = CLCStdButtonList::create();
        list->lrBorderGap = list->tbBorderGap = list->borderGap = 0;
        list->Init(200, 4, 4, 5, 5, false, width);
        // Button i carries i + 1 as its value, so the third button answers 3 and null stays free
        // to mean that nothing is selected.
        for (int i = 0; i < buttons; ++i)
            list->AddButton("B", kind, i == 0 ? firstState : 3,
                            reinterpret_cast<void*>(static_cast<intptr_t>(i + 1)));
        list->event.SetHandler(&answers, event_selector(Answers::OnEvent), nullptr);
        scene->addChild(list);
        list->Build();
        // Drops whatever was recorded up to here, so that a test counts only the ids its own taps
        // cause.
        answers.ids.clear();
        return list;
    }
    void Tap(CLCStdButtonList* list, int index) {
        // The buttons are 200 wide and 90 high, so (100, 45) is the middle of one, and the
        // conversion adds the button's place in its row.
        harness.tap(list->GetButton(index)->convertToWorldSpace(ccp(100, 45)));
        harness.step();
    }
    std::vector<int> States(CLCStdButtonList* list) {
        std::vector<int> states;
        for (int i = 0; i < list->GetButtonCount(); ++i)
            states.push_back(list->GetButton(i)->state);
        return states;
    }

    vqtest::FakeScreenApp app;
    Answers answers;
};

TEST_F(StdButtonListTest, MakesAStockFaceWhoseTitleWrapsInsideIt) {
    const auto folder = harness.home().root() / "res/images/btn";
    // Any picture will do, as only its presence and scale are checked. The name joins the width
    // 300 and the style 4 that the faces below ask for.
    std::filesystem::copy_file(folder.parent_path() / "waiting.png", folder / "300_04.png");
    struct Case {
        const char* title;
        float scale;
        bool wraps;
    } cases[] = {{"Short", 1, false}, {"A title far too long for the button", 1, true}, {"Short", 2, false}};
    // Everything grows with the scale: at 2 the face is 600 by 180, the font 96 and the title at
    // most 560 wide, which keeps 20 of each 300 free of text.
    for (const Case& c : cases) {
        cocos2d::CCNode* face = MakeStdButtonNode(300, c.title, {1, 2, 3}, 4, c.scale);
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->getContentSize(), CCSize(300 * c.scale, 90 * c.scale)) << c.title;
        auto* label = dynamic_cast<CCLabelTTF*>(face->getChildByTag(101));
        ASSERT_NE(label, nullptr);
        EXPECT_FLOAT_EQ(label->getFontSize(), 48 * c.scale);
        EXPECT_LE(label->getContentSize().width, 280 * c.scale) << c.title;
        // One line of size 48 stays under 57.6, so a taller label must have wrapped.
        EXPECT_EQ(label->getContentSize().height > 48 * c.scale * 1.2f, c.wraps) << c.title;
        ASSERT_NE(face->getChildByTag(100), nullptr) << "the stock picture";
        EXPECT_FLOAT_EQ(face->getChildByTag(100)->getScale(), c.scale);
    }
    // No picture was put in place for style 9. The face is still made and keeps its title, and
    // only the child with tag 100 is left out.
    cocos2d::CCNode* missing = MakeStdButtonNode(300, "No picture", {1, 2, 3}, 9, 1);
    EXPECT_EQ(missing->getChildByTag(100), nullptr);
    EXPECT_NE(missing->getChildByTag(101), nullptr);
}

TEST_F(StdButtonListTest, TitlesShowTheNamesOfTheirNicknameCodes) {
    vqtest::RecordingNames names;
    names.names[12] = "Ann";
    CDynaTextMng texts;
    // Declared after the manager it refers to, so it is destroyed first.
    vqtest::ScopedService<vqDynaTextServices> textsRegistered{&texts};
    cocos2d::CCNode* face = MakeStdButtonNode(300, "For #(U12)", {1, 2, 3}, 4, 1);
    EXPECT_STREQ(static_cast<CCLabelTTF*>(face->getChildByTag(101))->getString(), "For Ann");

    CLCStdButtonList* list = CLCStdButtonList::create();
    list->Init(300, 4, 4, 5, 5, false, 800);
    list->AddButton("#(U13)", CStdButtonNode::kPush, 1, nullptr);
    scene->addChild(list);
    ASSERT_TRUE(list->Build());
    // User 12 was in the table and needed no request. User 13 is not, so the title asks for the
    // name, and it does so once.
    ASSERT_EQ(names.fetches.size(), 1u);
    names.AnswerFetch(true, "Bo");
    auto* title = static_cast<CCLabelTTF*>(list->GetButton(0)->getChildByTag(101));
    ASSERT_NE(title, nullptr);
    EXPECT_STREQ(title->getString(), "Bo") << "rewritten when the name arrives";
}

TEST_F(StdButtonListTest, RadioChoicesAreExclusiveAndASelectedOneStaysUnlessDeselectIsAllowed) {
    CLCStdButtonList* list = List(800, 3, CStdButtonNode::kRadio, 2);
    EXPECT_EQ(list->selectedIndex, 0);
    Tap(list, 0);
    EXPECT_EQ(States(list), (std::vector<int>{2, 3, 3})) << "a tap on the selected choice changes nothing";
    Tap(list, 2);
    EXPECT_EQ(States(list), (std::vector<int>{3, 3, 2}));
    EXPECT_EQ(list->GetSelectedValue(), reinterpret_cast<void*>(3));
    // The tap that left the states alone is reported too: a click is sent whether or not the
    // selection moved.
    EXPECT_EQ(answers.ids, (std::vector<int>{vqEvents::kClicked, vqEvents::kClicked}));

    list->allowDeselect = true;
    list->Build();
    advanceMs(1000);
    Tap(list, 2);
    // With allowDeselect the same tap that was ignored before takes the choice from 2 back to 3,
    // and the list may then have no selection at all.
    EXPECT_EQ(States(list), (std::vector<int>{3, 3, 3}));
    EXPECT_FALSE(list->HasSelected());
}

TEST_F(StdButtonListTest, AToggleFlipsOnEachTapAndAReleaseOutsideRestoresItsLook) {
    CLCStdButtonList* list = List(800, 1, CStdButtonNode::kToggle);
    CStdButtonNode* toggle = list->GetButton(0);
    Tap(list, 0);
    EXPECT_EQ(toggle->state, 2);
    advanceMs(1000);
    Tap(list, 0);
    EXPECT_EQ(toggle->state, 3);
    // The touch changes shownState at once, from 3 to 2, ahead of the state itself. Letting go far
    // from the button must undo that look and leave the state at 3.
    harness.touchBegin(toggle->convertToWorldSpace(ccp(100, 45)));
    EXPECT_EQ(toggle->shownState, 2) << "the look it would take";
    harness.touchMove(ccp(900, 1800));
    harness.touchEnd(ccp(900, 1800));
    harness.steps(2);
    EXPECT_EQ(toggle->state, 3);
    EXPECT_EQ(toggle->shownState, 3);
}

TEST_F(StdButtonListTest, ADisabledButtonTakesNoTouch) {
    CLCStdButtonList* list = CLCStdButtonList::create();
    list->lrBorderGap = list->tbBorderGap = list->borderGap = 0;
    list->Init(200, 4, 4, 5, 5, false, 800);
    list->AddButton("Off", CStdButtonNode::kToggle, 4, nullptr);
    list->event.SetHandler(&answers, event_selector(Answers::OnEvent), nullptr);
    scene->addChild(list);
    list->Build();
    answers.ids.clear();
    Tap(list, 0);
    EXPECT_TRUE(answers.ids.empty());
    EXPECT_EQ(list->GetButton(0)->state, 4);
}

TEST_F(StdButtonListTest, LaysButtonsOutInRows) {
    struct Case {
        const char* what;
        float width;
        int count;
        bool spread;
        int hanging;
        std::vector<CCPoint> places;
    } cases[] = {
        // Even spacing (100) above the column gap keeps the gap.
        {"two in 500", 500, 2, false, 0, {{0, 0}, {240, 0}}},
        // Even spacing (20) between a third of the gap and the gap is used.
        {"three in 640", 640, 3, false, 0, {{0, 0}, {220, 0}, {440, 0}}},
        {"spread", 500, 2, true, 0, {{100 / 3.0f, 0}, {200 + 200 / 3.0f, 0}}},
        {"wrapping", 500, 3, false, 0, {{0, 130}, {240, 130}, {0, 0}}},
        {"hanging second", 500, 3, false, 1, {{0, 130}, {240, 130}, {240, 0}}},
    };
    // The column and row gaps are both 40. Spread shares the free 100 of a 500 width over three
    // spaces of 33.3, so the second button starts at 33.3 + 200 + 33.3. Three buttons need 600 and
    // wrap at 500; as y points up, the first row then sits at 90 + 40 = 130 and the last at 0. A
    // hanging index of 1 starts the wrapped row under the second button, at 240.
    for (const Case& c : cases) {
        CLCStdButtonList* list = List(c.width, c.count, CStdButtonNode::kPush, 1);
        list->spread = c.spread;
        list->hangingIndex = c.hanging;
        ASSERT_TRUE(list->Build());
        for (int i = 0; i < c.count; ++i) {
            EXPECT_NEAR(list->GetButton(i)->getPositionX(), c.places[i].x, 0.01) << c.what << " " << i;
            EXPECT_NEAR(list->GetButton(i)->getPositionY(), c.places[i].y, 0.01) << c.what << " " << i;
        }
        list->removeFromParent();
    }
}

TEST_F(StdButtonListTest, RefusesSelectionsAndButtonsOutOfRange) {
    CLCStdButtonList* list = List(800, 3, CStdButtonNode::kRadio);
    EXPECT_FALSE(list->SetSelected(5, 2));
    EXPECT_FALSE(list->SetSelected(-1, 2));
    EXPECT_TRUE(list->SetSelected(1, 2));
    EXPECT_EQ(list->GetSelectedValue(), reinterpret_cast<void*>(2));
    // Writing the field goes round the range check in SetSelected, so GetSelectedValue has to cope
    // with an index past the last button by itself.
    list->selectedIndex = 7;
    EXPECT_EQ(list->GetSelectedValue(), nullptr);
    // A kind of 5 and a state of 0 are both refused, and a refused button leaves the count as it
    // was.
    EXPECT_FALSE(list->AddButton("x", 5, 1, nullptr));
    EXPECT_FALSE(list->AddButton("x", 1, 0, nullptr));
    EXPECT_EQ(list->GetButtonCount(), 3);
}

}  // namespace
