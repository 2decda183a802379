#include "features/news/vqNewsScreens.h"

#include "app/public/vqAppEntry.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqTextTables.h"

using namespace cocos2d;

namespace vqNewsScreens {

CCScene* InScene(CCNode* screen) {
    if (!screen)
        return nullptr;
    CCScene* scene = CCScene::create();
    scene->addChild(screen);
    scene->setUserObject(screen);
    return scene;
}

void PushOrTell(CCScene* scene) {
    vqAppEntryFactories::PushOrTell(scene, GetRscString("@news_title", ""));
}

void Pop(CCNode* screen) {
    CCDirector* director = CCDirector::sharedDirector();
    if (screen && screen->getParent() && director->getSceneStackTopScene() == screen->getParent())
        director->popScene();
}

void ShowNotice(const char* key) {
    GetDialogServices().ShowMsgBox(key, nullptr, kMsgBoxExclamationIcon, nullptr, nullptr);
}

}  // namespace vqNewsScreens
