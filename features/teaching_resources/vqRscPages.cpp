#include "features/teaching_resources/vqRscPages.h"

#include "features/teaching_resources/edit/vqNewRscEditScene.h"

cocos2d::CCLayer* vqRscPages::CreateEditScene() {
    return vqNewRscEditScene::create();
}
