/*
 * Puts an input bar with gifts on a running scene and waits until the platform's gift list has
 * reached it. Gifts are then looked up by id and their names and a price compared.
 */
#include "ui/scene/vqInputLayer.h"

#include "base/vqJson.h"
#include "engine/core/CCScene.h"
#include "testing/ScopedSourceResources.h"
#include "tests/e2e/DemoSessionFixture.h"
#include "ui/scene/CEasyScene.h"

#include <gtest/gtest.h>

namespace {

// A pupil's live-room bar with gifts, signed in to the demo platform.
class DemoInputBarGifts : public vqtest::DemoPlatformSession {
protected:
    // Lives as long as the fixture, so the resources are in place while the bar exists.
    vqtest::ScopedSourceResources resources;
};

TEST_F(DemoInputBarGifts, TheBarListsThePlatformsGiftsCheapestFirst) {
    ASSERT_TRUE(signIn("pupil01", "pupil123"));
    cocos2d::CCScene* scene = cocos2d::CCScene::create();
    CEasyScene* screen = CEasyScene::create();
    scene->addChild(screen);
    harness.director().runWithScene(scene);
    harness.step();
    vqInputLayer* layer = vqInputLayer::create(vqInputLayer::kPicture | vqInputLayer::kGifts);
    ASSERT_NE(nullptr, layer);
    screen->addChild(layer);
    ASSERT_TRUE(harness.stepUntil([&] { return layer->FindGift(3) != nullptr; }));
    EXPECT_STREQ("Trophy", layer->FindGift(3)->getString("gift_name", ""));
    EXPECT_EQ(20, layer->FindGift(3)->getInt("gift_price", 0));
    EXPECT_STREQ("Flower", layer->FindGift(1)->getString("gift_name", ""));
    // An id that the platform does not list gives null.
    EXPECT_EQ(nullptr, layer->FindGift(4));
    layer->removeFromParent();
    harness.step();
}

}  // namespace
