/*
 * Checks the swapping of the engine's touch dispatcher for a private one. Pushes are counted, and
 * the director and the view must both point at the same dispatcher after each change; the engine's
 * own returns with the last pop, or at once with a drop.
 */
#include "app/start/vqPrivateTouchDispatcher.h"
#include "engine/core/CCEGLView.h"
#include "engine/core/CCTouchDispatcher.h"
#include "testing/EngineHarness.h"

#include <gtest/gtest.h>

namespace {

TEST(PrivateTouchDispatcher, NestedPushesNeedAsManyPops) {
    vqtest::EngineHarness harness;
    cocos2d::CCTouchDispatcher* engine = harness.director().getTouchDispatcher();
    vqPrivateTouchDispatcher swap;
    ASSERT_TRUE(swap.push());
    ASSERT_TRUE(swap.push());
    cocos2d::CCTouchDispatcher* mine = swap.privateDispatcher();
    ASSERT_NE(mine, engine);
    EXPECT_EQ(harness.director().getTouchDispatcher(), mine);
    EXPECT_EQ(harness.view().getTouchDelegate(), mine);
    swap.pop();
    // The first pop just lowers the depth from 2 to 1, so the private dispatcher stays in place.
    EXPECT_EQ(harness.director().getTouchDispatcher(), mine);
    swap.pop();
    EXPECT_EQ(harness.director().getTouchDispatcher(), engine);
    EXPECT_EQ(harness.view().getTouchDelegate(), engine);
    swap.pop();  // one too many: nothing happens
    EXPECT_EQ(swap.depth(), 0);
}

TEST(PrivateTouchDispatcher, DropRestoresTheEngineDispatcherAtOnce) {
    vqtest::EngineHarness harness;
    cocos2d::CCTouchDispatcher* engine = harness.director().getTouchDispatcher();
    vqPrivateTouchDispatcher swap;
    swap.push();
    swap.push();
    swap.drop();  // a scene was constructed in between
    EXPECT_EQ(harness.director().getTouchDispatcher(), engine);
    EXPECT_EQ(swap.depth(), 0);
    // This pop belongs to a push that the drop has already undone. It must change nothing, and the
    // next push must work as if from the start.
    swap.pop();
    EXPECT_EQ(harness.director().getTouchDispatcher(), engine);
    ASSERT_TRUE(swap.push());
    EXPECT_NE(harness.director().getTouchDispatcher(), engine);
    swap.pop();
}

}  // namespace
