#include "browser/bridge/vqAppJSOpenDocCallObject.h"

#include "browser/bridge/vqAppJsCallObject.h"
#include "runtime/CPlatformInterface.h"

vqAppJSOpenDocCallObject* vqAppJSOpenDocCallObject::create(vqAppJsCallObject* worker, const std::string& name) {
    auto* call = new vqAppJSOpenDocCallObject(worker, name);
    call->autorelease();
    return call;
}

vqAppJSOpenDocCallObject::vqAppJSOpenDocCallObject(vqAppJsCallObject* worker, std::string name)
    : m_pWorker(worker), m_strName(std::move(name)) {
    m_pWorker->retain();
}

vqAppJSOpenDocCallObject::~vqAppJSOpenDocCallObject() {
    m_pWorker->release();
}

bool vqAppJSOpenDocCallObject::Run() {
    const std::string file = m_pWorker->ResolveDocument(m_strName);
    return !file.empty() && GetPlatformInterface().OpenDocument(file);
}
