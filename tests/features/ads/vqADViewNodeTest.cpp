/*
 * Runs the ad view node through its query cycles, with the test in the provider's place. Items are
 * appended to a node, each gets a result, and the node decides which one shows, when it shows
 * nothing and when a new cycle begins. Time limits and switch delays follow a pinned clock, while
 * the engine harness supplies the frames. The last tests cover which zones get a view at all and
 * where it is placed.
 */
#include "base/vqJson.h"
#include "engine/core/CCScene.h"
#include "features/ads/vqADSlot.h"
#include "features/ads/vqADViewItemInfo.h"
#include "features/ads/vqADViewNode.h"
#include "testing/EngineHarness.h"
#include "testing/PinnedClock.h"
#include "ui/widgets/base/CLCLayout.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using AD::vqADViewItemInfo;

using vqtest::PinnedClock;

// The zone has one usable provider because a zone without one gets no view. The parent is 600 x
// 400, the size from which the positions below are worked out.
class AdViewNode : public testing::Test {
protected:
    AdViewNode() {
        vqJson zone;
        zone.parse(R"({"ZoneID":7,"providers":[{"ProviderType":0,"ProviderID":1,"ApiQueryUrl":"/ad/q"}]})");
        slot->parse(&zone);
        // A layout from create() is autoreleased by the engine's convention, so the fixture takes
        // its own reference for the length of the test.
        parent->retain();
        parent->InitWithSize(cocos2d::CCSize(600, 400), cocos2d::CCPointZero, cocos2d::ccc3(0, 0, 0));
    }
    ~AdViewNode() override {
        // The parent goes first, so that views still under it can leave while the slot that lists
        // them exists.
        parent->release();
        slot->release();
    }

    // A cycle of three items, asked in the order A, B, C.
    static std::vector<vqADViewItemInfo*> cycle(AD::vqADViewNode* node, int timeout = 60000, int switchType = 0,
                                                int switchDelay = 0) {
        node->startQuery(timeout, switchType, switchDelay);
        for (int provider = 1; provider <= 3; ++provider) {
            // The node keeps its own reference to each appended item, so the one from new is
            // dropped at once. The pointers handed back are borrowed from the node.
            auto* item = new vqADViewItemInfo(7, node->nodeId(), provider);
            item->markQueryStart();
            node->appendItem(item);
            item->release();
        }
        // The list is returned by value, so a test can still compare against the old items after
        // the node has started another cycle.
        return node->items();
    }
    // The result has to be set before the call, since the node reads it from the item it is given.
    // 0 means an ad; the other values in these tests count as failures.
    static void answer(AD::vqADViewNode* node, vqADViewItemInfo* item, int result) {
        item->result = result;
        node->onItemResult(item);
    }

    // Declared first, so the engine is running before the slot and the layout are made and is torn
    // down after them.
    vqtest::EngineHarness harness;
    AD::vqADSlot* slot = new AD::vqADSlot();
    CLCLayout* parent = CLCLayout::create();
};

TEST_F(AdViewNode, TakesItsParentsSizeAtItsCentreAndLeavesItsZoneWhenItGoes) {
    AD::vqADViewNode* node = slot->createView(parent);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getParent(), parent);
    EXPECT_EQ(node->getContentSize().width, 600);
    EXPECT_EQ(node->getContentSize().height, 400);
    EXPECT_EQ(node->getPosition().x, 300);
    EXPECT_EQ(node->getPosition().y, 200);
    node->setOpacity(0);
    EXPECT_FALSE(node->isVisible());
    // The extra reference keeps the node alive after it leaves its parent. This separates leaving
    // the parent, after which the slot still lists the node, from the end of the node.
    node->retain();
    node->removeFromParent();
    EXPECT_TRUE(slot->removeView(node)) << "still listed while alive";
    node->release();
    EXPECT_FALSE(slot->removeView(node));
}

// A parallel cycle of A, B and C: each step answers one item (or lets the time limit pass); the letter
// shown after each step, "-" for none.
TEST_F(AdViewNode, ShowsTheBestItemThatAnsweredWithinTheTimeLimit) {
    constexpr int kTimeUp = -1;
    struct Step {
        int item;  // 0 to 2, or kTimeUp
        int result;
        char shown;
    };
    // B alone shows nothing while A, which is better, is still pending; A's failure or the time
    // limit releases it. Once an item has been picked after the limit, a better one that answers
    // later does not replace it: C stays although B answers afterwards.
    struct Case {
        const char* name;
        std::vector<Step> steps;
        int decidedWithoutAd;  // how often the view said it shows nothing
    } cases[] = {
        {"B then A's failure", {{1, 0, '-'}, {0, 404, 'B'}}, 0},
        {"B, then the time is up with A pending", {{1, 0, '-'}, {kTimeUp, 0, 'B'}, {0, 0, 'B'}}, 0},
        {"A after B", {{1, 0, '-'}, {0, 0, 'A'}}, 0},
        {"A at once", {{0, 0, 'A'}, {1, 0, 'A'}}, 0},
        {"the time is up, then C", {{kTimeUp, 0, '-'}, {2, 0, 'C'}, {1, 0, 'C'}}, 0},
        {"all fail", {{1, 500, '-'}, {2, vqADViewItemInfo::kNoAd, '-'}, {0, 404, '-'}}, 1},
        {"all fail after the time", {{kTimeUp, 0, '-'}, {0, 404, '-'}, {1, 404, '-'}, {2, 404, '-'}}, 1},
    };
    for (const Case& c : cases) {
        PinnedClock clock(1000);
        AD::vqADViewNode* node = AD::vqADViewNode::createForSlot(slot, parent);
        ASSERT_NE(node, nullptr);
        int withoutAd = 0;
        // Counts only the decisions for no ad. When the time runs out with items still pending, no
        // such decision is made; it comes once, with the last failure.
        node->setDecisionHandler([&](bool shown) { withoutAd += shown ? 0 : 1; });
        std::vector<vqADViewItemInfo*> items = cycle(node, 1500);
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const Step& step = c.steps[i];
            if (step.item == kTimeUp) {
                // The limit is 1500 ms and the clock moves in whole seconds. This tick at 0
                // seconds must decide nothing, and the one 2 seconds later is past the limit.
                node->tick();
                EXPECT_FALSE(node->isDecided()) << c.name << ": not before the limit";
                clock.advance(2);
                node->tick();
            } else {
                answer(node, items[step.item], step.result);
            }
            vqADViewItemInfo* shown = node->shownItem();
            // The helper numbers its providers from 1, so provider 1 is A, 2 is B and 3 is C.
            const char letter = shown ? static_cast<char>('A' + shown->providerId - 1) : '-';
            EXPECT_EQ(letter, step.shown) << c.name << ", step " << i;
        }
        EXPECT_EQ(withoutAd, c.decidedWithoutAd) << c.name;
        node->removeFromParent();
    }
}

// A shows; B and C have failed unless the case leaves them asked.
TEST_F(AdViewNode, SwitchesAfterTheZonesDelayOrAClickAndKeepsTheAdUntilTheNextShows) {
    // Type 1 switches once more than the delay has passed: with 10, not at 10 seconds but at 11.
    // Type 2 switches on a click and type 0 on neither. A delay of 0 or -5 still has a floor, as
    // nothing happens at 1 second with 0 but both have switched at 2. Items that are still asked
    // hold back either kind of switch.
    struct Case {
        int switchType;
        int delay;
        bool click;
        int seconds;
        bool othersPending;
        bool switched;
    } cases[] = {
        {1, 10, false, 10, false, false}, {1, 10, false, 11, false, true}, {0, 10, false, 600, false, false},
        {2, 10, true, 0, false, true},    {2, 10, false, 600, false, false}, {1, 10, true, 0, false, false},
        {1, 0, false, 1, false, false},   {1, 0, false, 2, false, true},     {1, -5, false, 2, false, true},
        {1, 10, false, 11, true, false},  {2, 10, true, 0, true, false},
    };
    // The parent hangs in the running scene, so the node gets its updates from the frames; this
    // test does not call tick itself.
    cocos2d::CCScene* scene = cocos2d::CCScene::create();
    harness.director().runWithScene(scene);
    scene->addChild(parent);
    for (const Case& c : cases) {
        PinnedClock clock(1000);
        AD::vqADViewNode* node = AD::vqADViewNode::createForSlot(slot, parent);
        ASSERT_NE(node, nullptr);
        std::vector<vqADViewItemInfo*> items = cycle(node, 60000, c.switchType, c.delay);
        answer(node, items[0], 0);
        if (!c.othersPending) {
            answer(node, items[1], 404);
            answer(node, items[2], 404);
        }
        vqADViewItemInfo* shown = node->shownItem();
        ASSERT_EQ(shown, items[0]);
        clock.advance(c.seconds);
        if (c.click)
            node->onItemClicked(shown);
        // These seconds are frame time and leave the pinned clock where it is. Otherwise the row
        // with delay 10 and 10 seconds would switch as well.
        harness.advance(12);
        // A new cycle shows itself as an emptied list or as another item at its head.
        const bool renewed = node->items().empty() || node->items()[0] != shown;
        EXPECT_EQ(renewed, c.switched) << c.switchType << ", delay " << c.delay << ", after " << c.seconds
                                       << " s" << (c.othersPending ? ", others asked" : "");
        EXPECT_EQ(node->shownItem(), shown) << "the ad stays until another shows";
        node->removeFromParent();
    }
}

// Only a native zone with a provider gets a view.
TEST_F(AdViewNode, NoViewForAZoneWithoutProvidersOrOfAnotherType) {
    // The first two zones end up without a provider, since provider type 1 creates none. The last
    // two have a good provider and are refused for their zone type alone.
    const char* zones[] = {
        R"({"ZoneID":8,"providers":[]})",
        R"({"ZoneID":8,"providers":[{"ProviderType":1,"ProviderID":1}]})",
        R"({"ZoneID":8,"ZoneType":2,"providers":[{"ProviderType":0,"ProviderID":1,"ApiQueryUrl":"/ad/q"}]})",
        R"({"ZoneID":8,"ZoneType":1,"providers":[{"ProviderType":0,"ProviderID":1,"ApiQueryUrl":"/ad/q"}]})",
    };
    for (const char* text : zones) {
        vqJson zone;
        ASSERT_TRUE(zone.parse(text));
        AD::vqADSlot* other = new AD::vqADSlot();
        other->parse(&zone);
        EXPECT_EQ(other->createView(parent), nullptr) << text;
        other->release();
    }
    // A refused zone must leave nothing behind in the parent either.
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

// In the 600 x 400 box, unit type 2 takes the sizes as percentages: 50 % of 600 is 300 wide, so
// the centre lies at 150. Unit type 1 takes them as they are, which puts the centre at 25, 50. A
// stretched zone or another slot type gets the middle, 300, 200.
TEST(AdViewPlacement, CentresTheViewUnlessTheZonePlacesItByItsOwnSize) {
    struct Case {
        const char* zone;
        float x, y;
    } cases[] = {
        {R"({"SlotType":4,"UnitType":2,"Width":50,"Height":100})", 150, 200},
        {R"({"SlotType":4,"UnitType":2,"Width":50,"Height":100,"Stretch":true})", 300, 200},
        {R"({"SlotType":4,"UnitType":1,"Width":50,"Height":100})", 25, 50},
        {R"({"SlotType":1,"UnitType":2,"Width":50,"Height":100})", 300, 200},
        {R"({"UnitType":2,"Width":50,"Height":100})", 300, 200},
    };
    for (const Case& c : cases) {
        vqJson zone;
        ASSERT_TRUE(zone.parse(c.zone));
        AD::vqADSlot* slot = new AD::vqADSlot();
        slot->parse(&zone);
        cocos2d::CCPoint position;
        slot->computeViewRect(&position, cocos2d::CCSize(600, 400));
        EXPECT_EQ(position.x, c.x) << c.zone;
        EXPECT_EQ(position.y, c.y) << c.zone;
        slot->release();
    }
}

}  // namespace
