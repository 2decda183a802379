#include "browser/bridge/vqAppJSAuthCallObject.h"

#include "browser/bridge/vqAppJsCallObject.h"
#include "browser/vqNativeAuthPermission.h"

vqAppJSAuthCallObject* vqAppJSAuthCallObject::create(vqAppJsCallObject* worker, const std::string& permission,
                                                     int kind) {
    auto* call = new vqAppJSAuthCallObject(worker, permission, kind);
    call->autorelease();
    return call;
}

vqAppJSAuthCallObject::vqAppJSAuthCallObject(vqAppJsCallObject* worker, std::string permission, int kind)
    : m_pWorker(worker), m_strPermission(std::move(permission)), m_nKind(kind) {
    m_pWorker->retain();
}

vqAppJSAuthCallObject::~vqAppJSAuthCallObject() {
    m_pWorker->release();
}

bool vqAppJSAuthCallObject::Run() {
    return GetNativeAuthPermission()->Request(
        m_strPermission, m_pWorker,
        [](cocos2d::CCObject* target, const std::string&, int granted, int kind) {
            static_cast<vqAppJsCallObject*>(target)->OnPermissionResult(granted != 0, kind);
        },
        m_nKind, true, true);
}
