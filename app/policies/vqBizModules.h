#pragma once

#include "app/public/vqCallBackParam.h"
#include "app/common/vqSessionStoreHost.h"
#include "engine/core/CCObject.h"

#include <memory>

class vqHttpResponse;
class vqJson;

// The business modules and the user's role in each, read once per session: the module list, then the
// user's roles. Callers are not queued: one arriving while a read runs hears -1 at once. A logout drops
// both documents and answers a read in flight with -1. Main thread only.
class vqBizModules : public cocos2d::CCObject {
public:
    explicit vqBizModules(std::shared_ptr<const vqSessionStoreHost> host);
    ~vqBizModules() override;
    // The session that filled it ends: what it asked for is dropped and what it holds goes.
    void EndSession();

    // True when both documents are loaded (the callback hears 0); otherwise false, and the callback hears
    // the outcome of the read started now, or -1 when one already runs or none can be sent.
    bool ReadBizModules(cocos2d::CCObject* target, SEL_vqCallBack callback);
    void OnModuleListReply(int status, vqHttpResponse* response, void* userData);
    void OnUserRoleReply(int status, vqHttpResponse* response, void* userData);
    // The user's role in a module; 0 while the documents are not loaded.
    int GetBizModRole(int modId);
    int GetBizModRoleOfApp1032();
    bool IsReading() const { return m_bReading; }

private:
    bool SendUserRoles();
    void Finish(int result);

    std::shared_ptr<const vqSessionStoreHost> m_pHost;
    vqJson* m_pModules = nullptr;
    vqJson* m_pUserRoles = nullptr;
    bool m_bReading = false;
    _vqCallBackParam* m_pWaiter = nullptr;  // the caller of the read in flight, when it has one
};
