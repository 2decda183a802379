/*
 * Hands a kind of the shown resource to the homework composer or to the notice sharing. Both ways
 * look up the type word first, then open the composer, and send a use only after it opened.
 */
#include "features/teaching_resources/older/vqRscKindReference.h"

#include "app/public/CNewRscInfo.h"
#include "app/public/vqNoticeShareServices.h"
#include "features/teaching_resources/older/CBeiKeInfo.h"
#include "features/teaching_resources/older/CRscInfo.h"
#include "features/teaching_resources/older/CRscShow.h"
#include "features/teaching_resources/older/vqOlderRscScreens.h"
#include "runtime/vqGlobalParams.h"

bool vqRscKindReference::ToHomework(CRscShow* viewer, int kind) {
    const char* word = RscTypeName(kind);
    if (!word)
        return false;
    CRscInfo* record = viewer->GetRecord();
    // The composer takes its input from global parameters, so both must be set before the push.
    SetGlobalParam("RscInfo", record);
    SetGlobalParam("RscTypeName", const_cast<char*>(word));
    const bool pushed = PushOlderRscScreen(vqOlderRscScreens::Get().homeworkComposer);
    // The word belongs to this one hand-over and goes whether or not the push worked.
    RemoveGlobalParam("RscTypeName");
    // The viewer's own record stays named while it lives.
    SetGlobalParam("RscInfo", record);
    if (!pushed) {
        TellNotReady();
        return false;
    }
    viewer->SendAction(CRscShow::kUse, 0, true);
    return true;
}

bool vqRscKindReference::ToNotice(CRscShow* viewer, int kind) {
    const char* word = RscTypeName(kind);
    if (!word)
        return false;
    if (!GetNoticeShareServices().ShareResourceInNotice(viewer->GetRecord(), word)) {
        TellNotReady();
        return false;
    }
    viewer->SendAction(CRscShow::kUse, 0, true);
    return true;
}
