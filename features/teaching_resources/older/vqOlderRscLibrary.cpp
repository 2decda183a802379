/*
 * Opens the older resource list for one type and copies a survey template out of a record. The
 * list takes its type from a global parameter, which is set only while the scene is made.
 */
#include "features/teaching_resources/older/vqOlderRscLibrary.h"

#include "base/vqJson.h"
#include "features/teaching_resources/older/CRscInfo.h"
#include "features/teaching_resources/older/CRscListScene.h"
#include "runtime/vqGlobalParams.h"

cocos2d::CCScene* vqOlderRscLibrary::CreateResourceList(int rscType) {
    void* callers = GetGlobalParam("RscType");
    int type = rscType;
    // The parameter points at a local variable, so it must be replaced or removed before
    // returning. A caller's own value is put back.
    SetGlobalParam("RscType", &type);
    cocos2d::CCScene* scene = CRscListScene::scene();
    if (callers)
        SetGlobalParam("RscType", callers);
    else
        RemoveGlobalParam("RscType");
    return scene;
}

bool vqOlderRscLibrary::ReadSurveyTemplate(void* rscInfo, vqSurveyTemplate* out) {
    auto* record = static_cast<CRscInfo*>(rscInfo);
    vqJson content;
    // On any failure out is left untouched.
    if (!record || !out || !content.parse(record->content.c_str()) || !content.getArray("list"))
        return false;
    out->title = record->title;
    out->note = record->note.empty() ? content.getString("note", "") : record->note;
    out->content = record->content;
    return true;
}
