#include "base/vqJson.h"
#include "features/ads/vqADSlot.h"
#include "features/ads/vqADViewItemInfo.h"
#include "features/ads/vqADViewNode.h"
#include "testing/EngineHarness.h"
#include "ui/widgets/base/CLCLayout.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using AD::vqADViewItemInfo;

class AdViewNode : public testing::Test {
protected:
    AdViewNode() {
        vqJson zone;
        zone.parse(R"({"ZoneID":7,"providers":[{"ProviderType":0,"ProviderID":1,"ApiQueryUrl":"/ad/q"}]})");
        slot->parse(&zone);
        parent->retain();
        parent->InitWithSize(cocos2d::CCSize(600, 400), cocos2d::CCPointZero, cocos2d::ccc3(0, 0, 0));
    }
    ~AdViewNode() override {
        parent->release();
        slot->release();
    }

    // A cycle of three items, asked in the order A, B, C.
    std::vector<vqADViewItemInfo*> cycle(AD::vqADViewNode* node) {
        std::vector<vqADViewItemInfo*> items;
        for (int provider = 1; provider <= 3; ++provider)
            items.push_back(new vqADViewItemInfo(7, node->nodeId(), provider));
        node->startQuery(items);
        for (vqADViewItemInfo* item : items)
            item->release();
        return items;
    }
    static void answer(AD::vqADViewNode* node, vqADViewItemInfo* item, int result) {
        item->result = result;
        node->onItemResult(item);
    }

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
    node->retain();
    node->removeFromParent();
    EXPECT_TRUE(slot->removeView(node)) << "still listed while alive";
    node->release();
    EXPECT_FALSE(slot->removeView(node));
}

TEST_F(AdViewNode, ShowsTheBestAnsweredItemOnceEveryItemBeforeItHasEnded) {
    AD::vqADViewNode* node = AD::vqADViewNode::createForSlot(slot, parent);
    ASSERT_NE(node, nullptr);
    std::vector<vqADViewItemInfo*> items = cycle(node);
    answer(node, items[1], 0);
    EXPECT_EQ(node->shownItem(), nullptr) << "A is still asked";
    answer(node, items[0], 404);
    EXPECT_EQ(node->shownItem(), items[1]) << "B shows at A's failure";

    // Answers of an ended cycle change nothing.
    std::vector<vqADViewItemInfo*> next = cycle(node);
    items[1]->retain();
    EXPECT_EQ(node->shownItem(), items[1]) << "the shown ad stays until the new cycle shows another";
    answer(node, next[0], vqADViewItemInfo::kNoAd);
    answer(node, next[1], 500);
    EXPECT_EQ(node->shownItem(), items[1]);
    answer(node, next[2], 0);
    EXPECT_EQ(node->shownItem(), next[2]);
    items[1]->release();
}

// Only a native zone with a provider gets a view.
TEST_F(AdViewNode, NoViewForAZoneWithoutProvidersOrOfAnotherType) {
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
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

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
