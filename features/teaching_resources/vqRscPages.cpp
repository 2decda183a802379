/*
 * Creates the library's personal, audit and editor scenes behind vqRscPageServices, so that a
 * caller needs only that interface and not the scene classes.
 */
#include "features/teaching_resources/vqRscPages.h"

#include "features/teaching_resources/edit/vqNewRscEditScene.h"
#include "features/teaching_resources/pages/vqNewRscAuditScene.h"
#include "features/teaching_resources/pages/vqNewRscPersonalScene.h"

cocos2d::CCLayer* vqRscPages::CreatePersonalPage() {
    return vqNewRscPersonalScene::create();
}

cocos2d::CCLayer* vqRscPages::CreateAuditPage() {
    return vqNewRscAuditScene::create();
}

cocos2d::CCLayer* vqRscPages::CreateEditScene() {
    return vqNewRscEditScene::create();
}
