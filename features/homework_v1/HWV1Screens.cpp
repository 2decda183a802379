/*
 * Holds the shared set of screen factories and pushes the scene a factory makes. Push answers
 * false both for an unset factory, which the user is told about, and for one that returns null,
 * which passes silently.
 */
#include "features/homework_v1/HWV1Screens.h"

#include "app/public/vqAppEntry.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "runtime/vqTextTables.h"

HWV1Screens& HWV1Screens::Get() {
    static HWV1Screens screens;
    return screens;
}

bool HWV1Screens::Push(const std::function<cocos2d::CCScene*()>& factory) {
    cocos2d::CCScene* scene = factory ? factory() : nullptr;
    if (scene == nullptr) {
        if (!factory)
            vqAppEntryFactories::TellNotInThisVersion(GetRscString("@hw_title", ""));
        return false;
    }
    cocos2d::CCDirector::sharedDirector()->pushScene(scene);
    return true;
}
