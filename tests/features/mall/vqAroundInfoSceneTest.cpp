/*
 * Opens each of two mall screens, leaves it once by its top bar button and once by the back key,
 * and checks that the scene stack returns to its former depth. The fixture signs a pupil in
 * against a fake server first, and the loop pushes a newly made scene for each way out.
 */
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/mall/around/vqAroundInfoScene.h"
#include "features/mall/lottery/vqLotteryLoseScene.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/widgets/base/CLCBase.h"

#include <gtest/gtest.h>

namespace {

class MallScreens : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, vqtest::SessionUser::pupil(2002)));
        runScene();
    }
    size_t depth() { return cocos2d::CCDirector::sharedDirector()->getSceneStackCount(); }
    // Declared before app so that it is destroyed after it: the app never outlives the server it
    // was started with.
    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
};

// The around screen and a lottery screen leave by their top bar's button and by the back key.
TEST_F(MallScreens, TheTopBarButtonAndTheBackKeyLeave) {
    const struct {
        const char* what;
        cocos2d::CCScene* (*make)();
        const char* button;
    } cases[] = {
        {"around", [] { return vqAroundInfoScene::scene(); }, "return"},
        {"lose", [] { return vqLotteryLoseScene::scene(nullptr, 2); }, "Button_37"},
    };
    for (const auto& c : cases) {
        for (bool byKey : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (byKey ? " by key" : " by button"));
            const size_t before = depth();
            cocos2d::CCScene* scene = c.make();
            ASSERT_NE(scene, nullptr);
            cocos2d::CCDirector::sharedDirector()->pushScene(scene);
            harness.steps(2);
            // Without this check a push that never took effect would let the final depth
            // comparison pass with nothing having been left.
            ASSERT_EQ(before + 1, depth());
            if (byKey)
                harness.backKey();
            else
                click(CLCBase::AsControl(named(c.button)));
            harness.steps(2);
            EXPECT_EQ(before, depth());
        }
    }
}

}  // namespace
