#include "features/teaching_resources/vqRscLibrary.h"

#include "app/public/CNewRscInfo.h"
#include "features/teaching_resources/home/vqNewRscScene.h"

cocos2d::CCLayer* vqRscLibrary::CreateNewRscScene() {
    return vqNewRscScene::create();
}

const char* vqRscLibrary::RscTypeName(int kind) {
    return ::RscTypeName(kind);
}
