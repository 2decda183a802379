#include "features/evaluation/second/vqNewEvaluationScreens.h"

#include "app/public/vqAppEntry.h"
#include "features/evaluation/second/common/vqNewEvaluationHelper.h"

vqNewEvaluationScreens& vqNewEvaluationScreens::Get() {
    static vqNewEvaluationScreens screens;
    return screens;
}

void vqNewEvaluationScreens::PushOrTell(cocos2d::CCScene* scene) {
    vqAppEntryFactories::PushOrTell(scene, vqNewEvaluationHelper::GetTitleText());
}

cocos2d::CCScene* vqNewEvaluationScreens::OrTell(cocos2d::CCScene* scene) {
    if (!scene)
        vqAppEntryFactories::TellNotInThisVersion(vqNewEvaluationHelper::GetTitleText());
    return scene;
}
