#include "features/login/vqSideScene.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "runtime/vqGlobalParams.h"
#include "ui/scene/CEasyScene.h"

using namespace cocos2d;

CCScene* vqSideScene::Wrap(CEasyScene* screen) {
    CCScene* scene = CCScene::create();
    scene->addChild(screen);
    scene->setUserData(screen);
    return scene;
}

void vqSideScene::Pop(CEasyScene* screen) {
    CCDirector* director = CCDirector::sharedDirector();
    if (screen->getParent() && director->getRunningScene() == screen->getParent())
        director->popScene();
}

void vqSideScene::LeaveRegistrationStep(CEasyScene* screen) {
    const auto level = reinterpret_cast<intptr_t>(GetGlobalParam("reg_Scene_Level"));
    SetGlobalParam("reg_Scene_Level", GlobalParamInt(static_cast<int>(level) - 1));
    Pop(screen);
}
