/*
 * Holds the one table of screen factories, created on first use, and pushes scenes under the
 * feature's name.
 */
#include "features/evaluation/first/vqEvaluationScreens.h"

#include "app/public/vqAppEntry.h"
#include "runtime/vqTextTables.h"

vqEvaluationScreens& vqEvaluationScreens::Get() {
    static vqEvaluationScreens screens;
    return screens;
}

void vqEvaluationScreens::PushOrTell(cocos2d::CCScene* scene) {
    vqAppEntryFactories::PushOrTell(scene, GetRscString("@evaluation_app_name", ""));
}
