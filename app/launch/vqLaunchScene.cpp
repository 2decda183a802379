#include "app/public/vqLaunchScene.h"

#include "app/AppDelegateBase.h"
#include "app/public/vqCallBackParam.h"
#include "app/public/vqApiSvr.h"
#include "app/public/vqSessionDataServices.h"
#include "app/public/vqShellServices.h"
#include "base/vqHttpResponse.h"
#include "engine/core/CCScene.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqReplyChecks.h"

#include <cstdio>

using namespace cocos2d;

namespace {

// Replies awaited while the user data loads: zones, friends and subscribed apps.
constexpr int kUserDataAnswers = 3;

}  // namespace

vqLaunchScene* vqLaunchScene::Of(CCNode* scene) {
    if (auto* self = dynamic_cast<vqLaunchScene*>(scene))
        return self;
    CCArray* children = scene ? scene->getChildren() : nullptr;
    for (unsigned i = 0; children && i < children->count(); ++i) {
        if (auto* child = dynamic_cast<vqLaunchScene*>(children->objectAtIndex(i)))
            return child;
    }
    return nullptr;
}

void vqLaunchScene::onEnter() {
    CEasyScene::onEnter();
    AppDelegateBase* app = GetAppDelegateBase();
    if (app && !app->IsLaunchComplete())
        app->ContinueLaunch();
}

void vqLaunchScene::cleanup() {
    CEasyScene::cleanup();
    AppDelegateBase* app = GetAppDelegateBase();
    AppLaunchDelegate* mode = app ? app->GetLaunchDelegate() : nullptr;
    auto* holder = dynamic_cast<CCScene*>(getParent());
    if (mode && holder && mode->GetLaunchScene() == holder)
        mode->OnLaunchSceneReleased(mode->GetLaunchScene());
}

bool vqLaunchScene::StartLogin(const vqLaunchLogin&) {
    return false;
}

void vqLaunchScene::LoadUserData() {
    m_bLoadingUserData = true;
    m_nPending = kUserDataAnswers;
    vqSessionDataServices& stores = GetSessionDataServices();
    if (!stores.ReadZoneListFor(this, static_cast<SEL_vqCallBack>(&vqLaunchScene::OnUserDataAnswer)))
        CountUserDataAnswer();
    if (!stores.ReadFriendListFor(this, static_cast<SEL_vqCallBack>(&vqLaunchScene::OnUserDataAnswer)))
        CountUserDataAnswer();
    AppDelegateBase* app = GetAppDelegateBase();
    vqApiSvr* server = app ? app->GetApiSvr() : nullptr;
    CVQHttpClient* client = server ? server->GetApiSocket() : nullptr;
    if (!client)
        return;
    char url[128];
    std::snprintf(url, sizeof(url), "/rest/user/subscribeapp/%d&client_ver=%d&clienttype=%d",
                  app->GetDeviceKind(), app->GetClientVersion(), app->GetClientType());
    if (!client->Request(url, this, httpresponse_selector(vqLaunchScene::OnSubscribedAppsReply), nullptr))
        CountUserDataAnswer();
}

void vqLaunchScene::OnUserDataAnswer(int, int) {
    CountUserDataAnswer();
}

void vqLaunchScene::OnSubscribedAppsReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = status == 200 && response ? response->getJson() : nullptr;
    if (reply && NormalizeReplyResult(reply) == 0)
        GetShellServices().SaveAppList(reply);
    CountUserDataAnswer();
}

void vqLaunchScene::CountUserDataAnswer() {
    if (!m_bLoadingUserData || --m_nPending > 0)
        return;
    m_bLoadingUserData = false;
    OnUserDataLoaded();
}
