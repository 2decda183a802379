#include "app/public/vqAppClients.h"

#include "app/AppDelegateBase.h"

namespace vqApp {

vqApiSvr* GetApiSvr() {
    AppDelegateBase* app = GetAppDelegateBase();
    return app ? app->GetApiSvr() : nullptr;
}

const vqHostPort* GetServer(int index, bool upload) {
    AppDelegateBase* app = GetAppDelegateBase();
    return app ? app->GetServer(index, upload) : nullptr;
}

const vqHostPort& GetApiServerEntry() {
    static const vqHostPort none;
    AppDelegateBase* app = GetAppDelegateBase();
    return app ? app->GetServerEntry(AppDelegateBase::kApiServer) : none;
}

CVQHttpClient* CreateHttpClient(const vqHostPort& entry, int threadCount) {
    AppDelegateBase* app = GetAppDelegateBase();
    return app ? app->CreateHttpClient(entry, threadCount) : nullptr;
}

CVQHttpClient* CreateLoginHttpClient() {
    AppDelegateBase* app = GetAppDelegateBase();
    return app ? app->CreateLoginHttpClient() : nullptr;
}

bool ReleaseHttpClient(CVQHttpClient* client) {
    return AppDelegateBase::ReleaseHttpClient(client);
}

void CancelRequestsOf(cocos2d::CCObject* target) {
    if (AppDelegateBase* app = GetAppDelegateBase())
        app->CancelRequestsOf(target);
}

}  // namespace vqApp
