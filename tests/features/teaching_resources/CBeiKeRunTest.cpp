/*
 * Checks that the lesson runner is built from two global parameters, the pack under CurBeiKe and
 * the class id under CurClass, and that creation gives null when either is absent. Once its scene
 * is running, the runner's own list is found under curlistview and is still empty.
 */
#include "features/teaching_resources/older/lesson/CBeiKeRun.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/teaching_resources/older/CBeiKeInfo.h"
#include "runtime/vqGlobalParams.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/widgets/CListView.h"

#include <gtest/gtest.h>

namespace {

class PackRunner : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, vqtest::SessionUser::teacher(7001)));
        pack = CBeiKeInfo::create();
        pack->retain();
    }
    void TearDown() override {
        // The names go before the fixture's reference does, so no global parameter still names the
        // pack after the fixture lets go of it.
        for (const char* name : {"CurBeiKe", "CurClass", "curlistview"})
            RemoveGlobalParam(name);
        pack->release();
    }

    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    CBeiKeInfo* pack = nullptr;
};

TEST_F(PackRunner, IsMadeOnlyWithThePackAndTheClass) {
    SetGlobalParam("CurBeiKe", pack);
    EXPECT_EQ(CBeiKeRun::create(), nullptr) << "no class chosen";
    RemoveGlobalParam("CurBeiKe");
    SetGlobalParam("CurClass", GlobalParamInt(602));
    EXPECT_EQ(CBeiKeRun::create(), nullptr) << "no pack";
}

TEST_F(PackRunner, KeepsThePackAndTheClassInOneEmptyListWithoutATopBar) {
    SetGlobalParam("CurBeiKe", pack);
    SetGlobalParam("CurClass", GlobalParamInt(602));
    CBeiKeRun* runner = CBeiKeRun::create();
    ASSERT_NE(runner, nullptr);
    EXPECT_EQ(runner->GetPack(), pack);
    EXPECT_EQ(runner->GetClassId(), 602);
    cocos2d::CCScene* scene = cocos2d::CCScene::create();
    scene->addChild(runner);
    cocos2d::CCDirector::sharedDirector()->pushScene(scene);
    // pushScene only queues the scene; this frame makes it the running one, so the list is checked
    // after it.
    harness.step();
    EXPECT_EQ(GetGlobalParam("curlistview"), runner->GetList());
    EXPECT_EQ(runner->GetList()->GetNodeAt(0), nullptr);
}

}  // namespace
