#pragma once

#include "engine/core/CCFileUtils.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"

// A signed-in teacher's client over the shipped resources, for benchmarks of whole feature screens.
namespace vqbench {

class SignedInStage : public vqtest::SignedInScreenFixture {
public:
    explicit SignedInStage(cocos2d::CCSize frame = cocos2d::CCSize(1080, 1920))
        : SignedInScreenFixture(frame) {}
    void TestBody() override {}
    void Start() {
        cocos2d::CCFileUtils::sharedFileUtils()->setResourceRootPath(VQ_RES_DIR);
        launch(app, "{}");
        signIn(app, vqtest::SessionUser::teacher(1001));
        runScene();
    }

protected:
    vqtest::TestAppBase app;
};

}  // namespace vqbench
