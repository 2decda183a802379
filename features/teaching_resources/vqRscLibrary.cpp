/*
 * Hands out the library's home, viewer and kind words behind the vqRscServices interface.
 */
#include "features/teaching_resources/vqRscLibrary.h"

#include "app/public/CNewRscInfo.h"
#include "features/teaching_resources/home/vqNewRscScene.h"
#include "features/teaching_resources/show/vqNewRscShowScene.h"

cocos2d::CCLayer* vqRscLibrary::CreateNewRscScene() {
    return vqNewRscScene::create();
}

const char* vqRscLibrary::RscTypeName(int kind) {
    // The leading :: selects the free function; without it the method would call itself endlessly.
    return ::RscTypeName(kind);
}

cocos2d::CCLayer* vqRscLibrary::CreateNewRscShowScene() {
    return vqNewRscShowScene::create();
}
