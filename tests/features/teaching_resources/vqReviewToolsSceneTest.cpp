#include "features/teaching_resources/review/vqReviewToolsScene.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "runtime/vqEventIds.h"
#include "testing/FakeHttpServer.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/widgets/base/CLCBase.h"

#include <gtest/gtest.h>

namespace {

class ReviewTools : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, vqtest::SessionUser::teacher(7001)));
    }
    vqReviewToolsScene* Push() {
        cocos2d::CCScene* scene = vqReviewToolsScene::scene();
        if (!scene)
            return nullptr;
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
        harness.step();
        return static_cast<vqReviewToolsScene*>(static_cast<cocos2d::CCNode*>(scene->getUserData()));
    }
    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
};

TEST_F(ReviewTools, CountsAsItsAppAndClosesByItsReturnButtonOrTheBackKey) {
    cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
    cocos2d::CCScene* below = director->getRunningScene();
    vqReviewToolsScene* screen = Push();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->pageAppId, 1072);
    CLCBase* back = static_cast<CLCBase*>(screen->rootControl)->FindByName("top_menu")->FindByName("return");
    ASSERT_NE(back, nullptr);
    back->event.Fire(vqEvents::kClicked, nullptr, nullptr);
    harness.step();
    EXPECT_EQ(director->getRunningScene(), below);

    screen = Push();
    ASSERT_NE(screen, nullptr);
    screen->keyBackClicked();
    harness.step();
    EXPECT_EQ(director->getRunningScene(), below);
}

}  // namespace
