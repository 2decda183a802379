#include "app/policies/vqBizModules.h"

#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqReplyChecks.h"

namespace {

constexpr int kAppOfTeachingResources = 1032;

// A reply whose result is 0, detached from the response so it can be kept.
vqJson* takeGoodReply(int status, vqHttpResponse* response) {
    vqJson* reply = status == 200 && response ? response->getJson() : nullptr;
    return reply && NormalizeReplyResult(reply) == 0 ? reply->clone() : nullptr;
}

int intOf(vqJson* document, const char* matchKey, int matchValue, const char* key) {
    std::vector<vqJsonNode*>* elements = document ? document->getArray("data") : nullptr;
    if (!elements)
        return 0;
    for (vqJsonNode* element : *elements) {
        vqJson* object = element->kind == vqJsonNode::kObject ? element->getObject() : nullptr;
        if (object && object->getInt(matchKey, 0) == matchValue)
            return object->getInt(key, 0);
    }
    return 0;
}

}  // namespace

vqBizModules::vqBizModules(std::shared_ptr<const vqSessionStoreHost> host) : m_pHost(std::move(host)) {}

vqBizModules::~vqBizModules() {
    if (CVQHttpClient* client = m_pHost->apiClient())
        client->CancelRequestsOf(this);
    delete m_pWaiter;
    delete m_pModules;
    delete m_pUserRoles;
}

bool vqBizModules::ReadBizModules(cocos2d::CCObject* target, SEL_vqCallBack callback) {
    _vqCallBackParam* param = nullptr;
    if (target && callback) {
        param = new _vqCallBackParam();
        param->Set(target, callback, 0, true);
    }
    auto answer = [param](int result) {
        if (param)
            param->Fire(result);
    };
    if (m_pModules && m_pUserRoles) {
        answer(0);
        return true;
    }
    if (m_bReading) {
        answer(-1);
        return false;
    }
    CVQHttpClient* client = m_pHost->apiClient();
    const bool sent =
        m_pModules
            ? SendUserRoles()
            : client && client->Request("/rest/bizmod/modelist.ashx", this,
                                        httpresponse_selector(vqBizModules::OnModuleListReply), nullptr);
    if (!sent) {
        answer(-1);
        return false;
    }
    m_bReading = true;
    m_pWaiter = param;
    return false;
}

bool vqBizModules::SendUserRoles() {
    CVQHttpClient* client = m_pHost->apiClient();
    return client && client->Request("/rest/bizmod/userrole.ashx", this,
                                     httpresponse_selector(vqBizModules::OnUserRoleReply), nullptr);
}

void vqBizModules::Finish(int result) {
    m_bReading = false;
    _vqCallBackParam* waiter = m_pWaiter;
    m_pWaiter = nullptr;
    if (waiter)
        waiter->Fire(result);
}

void vqBizModules::OnModuleListReply(int status, vqHttpResponse* response, void*) {
    vqJson* modules = takeGoodReply(status, response);
    if (!modules) {
        Finish(-1);
        return;
    }
    delete m_pModules;
    m_pModules = modules;
    if (m_pUserRoles)
        Finish(0);
    else if (!SendUserRoles())
        Finish(-1);
}

void vqBizModules::OnUserRoleReply(int status, vqHttpResponse* response, void*) {
    vqJson* roles = takeGoodReply(status, response);
    if (roles) {
        delete m_pUserRoles;
        m_pUserRoles = roles;
    }
    Finish(roles ? 0 : -1);
}

void vqBizModules::EndSession() {
    if (CVQHttpClient* client = m_pHost->apiClient())
        client->CancelRequestsOf(this);
    delete m_pModules;
    delete m_pUserRoles;
    m_pModules = nullptr;
    m_pUserRoles = nullptr;
    Finish(-1);
}

int vqBizModules::GetBizModRole(int modId) {
    if (!ReadBizModules(nullptr, nullptr) || modId == 0)
        return 0;
    return intOf(m_pUserRoles, "mod_id", modId, "role");
}

int vqBizModules::GetBizModRoleOfApp1032() {
    if (!ReadBizModules(nullptr, nullptr))
        return 0;
    const int modId = intOf(m_pModules, "app_id", kAppOfTeachingResources, "mod_id");
    return modId ? intOf(m_pUserRoles, "mod_id", modId, "role") : 0;
}
