/*
 * Shows pop-ups that offer a list of rows to choose from and checks their place, their size, the
 * choice made by a tap and the look in each edition. Select() fills a pop-up with plain rows and
 * hands it the event recorder, and Anchor() makes the node it may open beside. After a step has
 * laid out the list, taps go through the scene and end in one chosen or cancelled event. Rows are
 * 2 points apart in both editions, and the tests' sums rest on that. CLabelSelect is tested here
 * too, as a pop-up that makes its rows from texts.
 */
#include "ui/widgets/popups/CNodeSelect.h"

#include "base/vqEdition.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/extensions/CCScale9Sprite.h"
#include "tests/ui/widgets/popups/PopupTestScene.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/popups/CLabelSelect.h"

#include <string>

using cocos2d::CCNode;
using cocos2d::CCPoint;
using cocos2d::CCSize;

namespace {

class NodeSelect : public popupstest::PopupScene {
protected:
    // A pop-up of `rows` rows of the size.
    CNodeSelect* Select(int rows, CCSize size) {
        CNodeSelect* select = CNodeSelect::create();
        for (int i = 0; i < rows; ++i) {
            CCNode* row = CCNode::create();
            row->setContentSize(size);
            select->AddNode(row);
        }
        // The pop-up takes a reference to the recorder, which the last test follows through the
        // retain count.
        select->SetHandlerRetained(events, event_selector(popupstest::Events::OnEvent), nullptr);
        return select;
    }
    // An anchor node of 100 x 50 at that point of the scene.
    CCNode* Anchor(CCPoint at) {
        CCNode* anchor = CCNode::create();
        anchor->setContentSize(CCSize(100, 50));
        anchor->setPosition(at);
        scene->addChild(anchor);
        return anchor;
    }
};

TEST_F(NodeSelect, PlacesItselfBesideItsAnchorWithinTheScreen) {
    // The pop-up is centred on its anchor and keeps 30 from it: an anchor at x 490 has its middle
    // at 540, so the left edge is 540 - 149 = 391. At x 1000 the right edge would be 1199, past
    // 1080, so the pop-up moves to 1080 - 298 - 30 = 752. At x 0 it would start at -99 and is put
    // at 30. A preset x of 1e10 stands for no preset point.
    struct Case {
        const char* name;
        bool anchored;
        CCPoint anchorAt;
        CCPoint preset;
        CCPoint expected;  // bottom-left corner; rows of 300 x 50 give a 298 x 100 pop-up (two rows and a
                           // separator, less 2)
    } cases[] = {
        {"an anchor near the bottom opens above", true, {490, 100}, {1e10f, 0}, {540 - 149, 150 + 30}},
        {"an anchor near the top opens below", true, {490, 1800}, {1e10f, 0}, {540 - 149, 1800 - 30 - 100}},
        {"sticking out on the right ends 30 before the edge",
         true,
         {1000, 100},
         {1e10f, 0},
         {1080 - 298 - 30, 180}},
        {"starting left of 0 starts at 30", true, {0, 100}, {1e10f, 0}, {30, 180}},
        {"no anchor nor point is centred", false, {}, {1e10f, 0}, {(1080 - 298) / 2.0f, (1920 - 100) / 2.0f}},
        {"a preset point is the origin", false, {}, {540, 1000}, {540 - 149, 1000 - 30 - 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CNodeSelect* select = Select(2, CCSize(300, 50));
        select->presetPosition = c.preset;
        ASSERT_TRUE(select->Show(c.anchored ? Anchor(c.anchorAt) : nullptr, {128, 128, 128}, 255));
        EXPECT_EQ(select->getContentSize(), CCSize(298, 100));
        EXPECT_EQ(select->getPosition(), c.expected);
        EXPECT_EQ(select->getParent(), scene);
        select->removeFromParent();
    }
    // With no rows Show() returns false, and AddNode() refuses null, so callers need to look at
    // both results.
    EXPECT_FALSE(CNodeSelect::create()->Show(nullptr, {0, 0, 0}, 255)) << "nothing to show";
    EXPECT_FALSE(CNodeSelect::create()->AddNode(nullptr));
}

TEST_F(NodeSelect, MoreRowsThanFitScrollInSixtyPercentOfTheScreen) {
    CNodeSelect* select = Select(10000, CCSize(300, 100));
    ASSERT_TRUE(select->Show(nullptr, {0, 0, 0}, 255));
    // The 10000 rows would need over a million points; the view stops at 0.6 x 1920 = 1152, which
    // holds about eleven rows.
    EXPECT_FLOAT_EQ(select->GetList()->getViewSize().height, 0.6f * 1920);
    harness.step();
    EXPECT_LT(select->GetList()->GetLastVisible(), 100) << "only rows in view are made";
    select->removeFromParent();
}

TEST_F(NodeSelect, ATappedRowChoosesItAndATouchOutsideCancelsWithoutReachingTheScreen) {
    CNodeSelect* select = Select(3, CCSize(300, 100));
    // Choosing or cancelling takes the pop-up off the scene, and the test still reads its index,
    // nodes and parent afterwards.
    select->retain();
    ASSERT_TRUE(select->Show(nullptr, {0, 0, 0}, 255));
    harness.step();
    const CCPoint origin = select->getPosition();
    // Rows from the top of the list: 100 high, each followed by a 2-point separator.
    const float top = select->GetList()->getViewSize().height;
    // From the top, row 0 covers 0 to 100, the gap 100 to 102 and row 1 102 to 202, so 150 hits
    // row 1.
    Tap(origin + ccp(150, top - 150));
    ASSERT_EQ(events->ids, std::vector<int>{CNodeSelect::kChosen});
    EXPECT_EQ(select->GetSelectedIndex(), 1);
    EXPECT_EQ(events->firsts[0], select);
    EXPECT_EQ(events->seconds[0], select->GetNode(1));
    EXPECT_EQ(select->getParent(), nullptr);
    EXPECT_EQ(below->touches, 0);

    CNodeSelect* other = Select(3, CCSize(300, 100));
    other->retain();
    ASSERT_TRUE(other->Show(nullptr, {0, 0, 0}, 255));
    harness.step();
    // 101 lies in the gap below row 0. The height from the first pop-up still holds, since this
    // one has the same rows.
    Tap(other->getPosition() + ccp(150, top - 101));
    EXPECT_EQ(events->ids.size(), 1u) << "a separator is no choice";
    Tap(ccp(10, 10));
    EXPECT_EQ(events->ids, (std::vector<int>{CNodeSelect::kChosen, CNodeSelect::kCancelled}));
    EXPECT_EQ(events->seconds[1], nullptr);
    EXPECT_EQ(other->getParent(), nullptr);
    EXPECT_EQ(below->touches, 0) << "the closing touch is swallowed";
    // The same point tapped again now reaches the node below, so a cancelled pop-up no longer
    // takes touches.
    Tap(ccp(10, 10));
    EXPECT_EQ(below->touches, 1);
    select->release();
    other->release();
}

// The student program draws a separator row after each item and a tinted rounded picture under them; the
// parent program keeps the gaps empty and colours the pop-up itself.
TEST_F(NodeSelect, TheParentProgramDrawsNoSeparatorsAndColoursThePopUp) {
    const struct {
        Edition edition;
        int separators;
        bool picture;
    } cases[] = {{Edition::Student, 3, true}, {Edition::Parent, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.edition));
        // Lasts for one pass of the loop and has to exist before the pop-up is built and shown.
        const vqEdition::ScopedForTest edition(c.edition);
        CNodeSelect* select = Select(3, CCSize(300, 50));
        ASSERT_TRUE(select->Show(nullptr, {15, 132, 126}, 200));
        // Three rows of 50 and two inner gaps of 2, less 2, make 152. The parent edition has to
        // leave the gaps free even though it draws nothing there.
        EXPECT_EQ(select->getContentSize(), CCSize(298, 152)) << "the same gaps in both";
        int separators = 0;
        for (int i = 0; i < select->GetList()->GetCellCount(); ++i)
            separators +=
                dynamic_cast<cocos2d::CCLayerColor*>(select->GetList()->GetCellAt(i)->GetNode()) != nullptr;
        EXPECT_EQ(separators, c.separators);
        cocos2d::extension::CCScale9Sprite* picture = nullptr;
        cocos2d::CCLayerColor* colour = nullptr;
        cocos2d::CCArray* children = select->getChildren();
        // getChildren() can return null for a node without children, hence the check in the
        // condition.
        for (unsigned i = 0; children && i < children->count(); ++i) {
            auto* child = static_cast<CCNode*>(children->objectAtIndex(i));
            if (auto* sprite = dynamic_cast<cocos2d::extension::CCScale9Sprite*>(child))
                picture = sprite;
            if (auto* layer = dynamic_cast<cocos2d::CCLayerColor*>(child))
                colour = layer;
        }
        EXPECT_EQ(picture != nullptr, c.picture);
        ASSERT_EQ(colour != nullptr, !c.picture);
        if (colour) {
            EXPECT_EQ(colour->getColor().g, 132);
            EXPECT_EQ(colour->getOpacity(), 200);
            EXPECT_EQ(colour->getContentSize(), select->getContentSize());
        }
        select->removeFromParent();
    }
}

TEST_F(NodeSelect, LabelRowsShareTheWidestWidthAndLongTextsWrap) {
    CLabelSelect* select = CLabelSelect::create();
    EXPECT_FALSE(select->AddLabel("", 1));
    EXPECT_FALSE(select->AddLabel(nullptr, 1));
    ASSERT_TRUE(select->AddLabel("a", 1));
    ASSERT_TRUE(select->AddLabel("abcdef", 2));
    ASSERT_TRUE(select->AddLabel(std::string(200, 'w').c_str(), 3));
    // A label row is a node that holds the text as its first child; the row can be wider than its
    // text.
    auto* wrapped = static_cast<cocos2d::CCLabelTTF*>(select->GetNode(2)->getChildren()->objectAtIndex(0));
    EXPECT_LE(wrapped->getContentSize().width, 0.77f * 1080);
    EXPECT_GT(wrapped->getContentSize().height, 2 * select->fontSize);
    ASSERT_TRUE(select->Show(nullptr, {0, 0, 0}, 255));
    // Show() widens the rows to the widest one, so the row for "a" ends as wide as the wrapped
    // text.
    EXPECT_EQ(select->GetNode(0)->getContentSize().width, select->GetNode(2)->getContentSize().width);
    select->removeFromParent();

    CLabelSelect* kept = CLabelSelect::create();
    // keepSizes has to be set before Show(), which would otherwise make the widths equal.
    kept->keepSizes = true;
    kept->AddLabel("a", 1);
    kept->AddLabel("abcdef", 2);
    ASSERT_TRUE(kept->Show(nullptr, {0, 0, 0}, 255));
    EXPECT_LT(kept->GetNode(0)->getContentSize().width, kept->GetNode(1)->getContentSize().width);
    kept->removeFromParent();
}

TEST_F(NodeSelect, LeavingTheSceneDropsTheTargetWithoutAnEvent) {
    CNodeSelect* select = Select(1, CCSize(300, 100));
    ASSERT_TRUE(select->Show(nullptr, {0, 0, 0}, 255));
    EXPECT_GT(events->retainCount(), 1u) << "held while shown";
    select->removeFromParent();
    // The one reference left is the fixture's own. Removal from outside gives up the target
    // silently, whereas a touch outside the rows sends kCancelled first.
    EXPECT_EQ(events->retainCount(), 1u);
    EXPECT_TRUE(events->ids.empty());
}

}  // namespace
