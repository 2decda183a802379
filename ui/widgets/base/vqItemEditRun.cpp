/*
 * Holds the reference to one open editor and turns its end into a result that the caller owns.
 */
#include "ui/widgets/base/vqItemEditRun.h"

#include "base/vqJson.h"
#include "engine/core/CCObject.h"
#include "runtime/vqSceneServices.h"

vqItemEditRun::~vqItemEditRun() {
    Drop();
}

bool vqItemEditRun::Open(vqJson* item, int newType, float clipRatio) {
    cocos2d::CCObject* opened = GetSceneServices().OpenItemEditor(item, newType, clipRatio);
    if (!opened)
        return false;
    // Dropped only after the new editor opened, so a failed Open leaves the earlier run untouched.
    Drop();
    run = opened;
    return true;
}

bool vqItemEditRun::Finished(std::unique_ptr<vqJson>* result) {
    vqSceneServices& scenes = GetSceneServices();
    if (!run || !scenes.IsItemEditDone(run))
        return false;
    vqJson* edited = scenes.GetItemEditResult(run);
    // The clone is taken before Drop, since releasing the run may free the edited item.
    result->reset(edited ? edited->clone() : nullptr);
    Drop();
    return true;
}

void vqItemEditRun::Drop() {
    if (run)
        run->release();
    run = nullptr;
}
