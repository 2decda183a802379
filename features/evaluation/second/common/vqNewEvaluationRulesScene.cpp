/*
 * Builds the screen that shows the evaluation rules from its layout and closes it again through
 * the back control.
 */
#include "features/evaluation/second/common/vqNewEvaluationRulesScene.h"

#include "ui/scene/PopSceneOnClick.h"
#include "ui/widgets/base/CLCBase.h"

vqNewEvaluationRulesScene* vqNewEvaluationRulesScene::create() {
    auto* screen = new vqNewEvaluationRulesScene();
    if (!screen->init() || !screen->SetUp()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

bool vqNewEvaluationRulesScene::SetUp() {
    if (!LoadLayoutAsControls(kLayout))
        return false;
    // A layout without "back" also makes create() return null, as the screen could not be closed.
    CLCBase* back = Root()->FindByName("back");
    if (!back)
        return false;
    BindPopSceneOnClick(back);
    return true;
}
