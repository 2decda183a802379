/*
 * Opens the homework editor on a resource with itself as notifier; change code 2 then sets the
 * global "usetest" to 1, and other codes go unhandled.
 */
#include "features/homework/editor/vqHWResourceComposer.h"

#include "features/homework/editor/vqHWEditorScene.h"
#include "runtime/vqGlobalParams.h"

namespace {
constexpr int kPublished = 2;
}

cocos2d::CCLayer* vqHWResourceComposer::CreateComposerFromResource(CNewRscInfo* resource) {
    return vqHWEditorScene::createFromResource(resource, this);
}

bool vqHWResourceComposer::OnEditorChanged(int code, vqFlipClassItem*) {
    if (code != kPublished)
        return false;
    SetGlobalParam("usetest", GlobalParamInt(1));
    return true;
}
