/*
 * Chooses a notice composer by the version of the notices app, makes it with the shared resource
 * in reach and pushes it over the running scene.
 */
#include "features/notices/vqNoticeResourceShare.h"

#include "app/public/CNewRscInfo.h"
#include "app/public/vqAppDispatch.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/notices/older/CNoticeEdit.h"
#include "features/notices/current/CNoticeEditNew.h"
#include "runtime/vqGlobalParams.h"

#include <optional>

bool vqNoticeResourceShare::ShareResourceInNotice(CNewRscInfo* resource, const std::string& typeName) {
    if (!resource)
        return false;
    const std::optional<int> version = vqApp::GetAppVersion(CNoticeEdit::kAppId);
    // Version 99 picks the older composer, while 100 or no version at all picks the new one.
    const bool older = version && *version < kNewDesignVersion;
    std::string name = typeName;
    SetGlobalParam("RscInfo", resource);
    SetGlobalParam("RscTypeName", &name);
    cocos2d::CCScene* composer = older ? CNoticeEdit::scene() : CNoticeEditNew::scene();
    // The second value is the address of a local string, so neither may outlive this call.
    RemoveGlobalParam("RscInfo");
    RemoveGlobalParam("RscTypeName");
    if (!composer)
        return false;
    cocos2d::CCDirector::sharedDirector()->pushScene(composer);
    return true;
}
