#include "app/policies/vqPolicies.h"

#include "base/vqFileSystem.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqReplyChecks.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

std::vector<CPermissionMod> modulesOf(std::vector<vqJsonNode*>* elements) {
    std::vector<CPermissionMod> modules;
    for (vqJsonNode* element : *elements) {
        CPermissionMod module;
        if (element->kind == vqJsonNode::kObject && element->getObject() &&
            module.InitFromJson(element->getObject()))
            modules.push_back(std::move(module));
    }
    return modules;
}

const CPermissionMod* findModule(const std::vector<CPermissionMod>& modules, int modId) {
    for (const CPermissionMod& module : modules)
        if (module.mod_id == modId)
            return &module;
    return nullptr;
}

// Policy 1 holds the one value named; policy 2 every other value.
bool selects(int policy, int named, int valueId) {
    return (policy == 1 && valueId == named) || (policy == 2 && valueId != named);
}

void holdGrants(std::vector<vqJsonNode*>* grants, const std::vector<CPermissionMod>& modules,
                std::vector<vqPolicies::HeldValue>* held) {
    if (!grants)
        return;
    for (vqJsonNode* element : *grants) {
        vqJson* grant = element->kind == vqJsonNode::kObject ? element->getObject() : nullptr;
        const CPermissionMod* module = grant ? findModule(modules, grant->getInt("mod_id", 0)) : nullptr;
        const CPermissionSpi* permission =
            module ? module->FindPermission(grant->getInt("perm_id", 0)) : nullptr;
        if (!permission)
            continue;
        const int policy = grant->getInt("perm_policy", 0);
        const int named = grant->getInt("perm_val", 0);
        for (const CPermissionValue& value : permission->values)
            if (selects(policy, named, value.id))
                held->push_back({module->mod_id, module->mod_en_name, permission->perm_id,
                                 permission->perm_en_name, value.id});
    }
}

}  // namespace

vqPolicies::vqPolicies(std::shared_ptr<const vqSessionStoreHost> host) : m_pHost(std::move(host)) {}

vqPolicies::~vqPolicies() {
    delete m_pPendingRead;
    if (CVQHttpClient* client = m_pHost->apiClient())
        client->CancelRequestsOf(this);
}

bool vqPolicies::IsStaff() const {
    const int role = m_pHost->userRole();
    return role != 1 && role != 2;
}

std::string vqPolicies::FileOf(Document document) const {
    const std::string folder = m_pHost->userFolder();
    if (folder.empty())
        return std::string();
    return folder + (document == Document::Meta ? "metapolicy.json" : "policy.json");
}

bool vqPolicies::RequestMetaPolicy() {
    if (!IsStaff())
        return true;
    m_bMetaArrived = false;
    return Send(Document::Meta);
}

bool vqPolicies::RequestUserPolicy() {
    if (!IsStaff())
        return true;
    m_bPolicyArrived = false;
    return Send(Document::Policy);
}

bool vqPolicies::ReadPolicies(cocos2d::CCObject* target, SEL_vqCallBack callback) {
    if (!m_pHost->apiClient())
        return false;
    FinishRead(-1);
    m_pPendingRead = new _vqCallBackParam();
    m_pPendingRead->Set(target, callback, 0, false);
    if (!IsStaff()) {
        FinishRead(0);
        return true;
    }
    if (!RequestMetaPolicy() || !RequestUserPolicy())
        FinishRead(-1);
    return true;
}

// Answers the waiting reader, if any, once.
void vqPolicies::FinishRead(int result) {
    _vqCallBackParam* pending = m_pPendingRead;
    m_pPendingRead = nullptr;
    if (pending)
        pending->Fire(result);
}

bool vqPolicies::Send(Document document) {
    CVQHttpClient* client = m_pHost->apiClient();
    const int userId = m_pHost->userId();
    if (!client || userId == 0)
        return false;
    void* forUser = reinterpret_cast<void*>(static_cast<intptr_t>(userId));
    if (document == Document::Meta)
        return client->Request("/rest/policy/metapolicy.ashx", this,
                               httpresponse_selector(vqPolicies::OnMetaPolicyReply), forUser);
    const std::string url = "/rest/policy/getuserpolicy.ashx?uid=" + std::to_string(userId);
    return client->Request(url.c_str(), this, httpresponse_selector(vqPolicies::OnUserPolicyReply), forUser);
}

void vqPolicies::OnMetaPolicyReply(int status, vqHttpResponse* response, void* userData) {
    OnReply(Document::Meta, status, response, userData);
}

void vqPolicies::OnUserPolicyReply(int status, vqHttpResponse* response, void* userData) {
    OnReply(Document::Policy, status, response, userData);
}

void vqPolicies::OnReply(Document document, int status, vqHttpResponse* response, void* userData) {
    vqJson* reply = status == 200 && response ? response->getJson() : nullptr;
    // A reply asked for a user who has logged out since is not the next user's policy.
    const bool sameUser = static_cast<int>(reinterpret_cast<intptr_t>(userData)) == m_pHost->userId();
    const std::string file = FileOf(document);
    if (!reply || NormalizeReplyResult(reply) != 0 || !sameUser || file.empty()) {
        FinishRead(-1);
        return;
    }
    vq_make_parent_dirs(file.c_str());
    if (!reply->saveToFile(file.c_str())) {
        FinishRead(-1);
        return;
    }
    (document == Document::Meta ? m_bMetaArrived : m_bPolicyArrived) = true;
    if (m_bMetaArrived && m_bPolicyArrived)
        FinishRead(LoadMetaPolicy() && LoadPolicy() ? 0 : -1);
}

bool vqPolicies::LoadMetaPolicy() {
    if (!IsStaff())
        return true;
    const std::string file = FileOf(Document::Meta);
    auto meta = std::make_unique<vqJson>();
    if (file.empty() || !meta->loadFromFile(file.c_str()))
        return false;
    if (std::vector<vqJsonNode*>* general = meta->getArray("data"))
        m_modules = modulesOf(general);
    if (std::vector<vqJsonNode*>* edu = meta->getArray("data_edu"))
        m_eduModules = modulesOf(edu);
    return true;
}

bool vqPolicies::LoadPolicy() {
    if (!IsStaff())
        return true;
    m_held.clear();
    m_heldEdu.clear();
    const std::string file = FileOf(Document::Policy);
    auto policy = std::make_unique<vqJson>();
    if (file.empty() || !policy->loadFromFile(file.c_str()))
        return false;
    vqJson* area = policy->getObject("area", false);
    if (!area)
        return false;
    m_nAreaVersion = area->getInt("version", 0);
    m_courses.clear();
    policy->getIntVector("course", &m_courses);
    holdGrants(policy->getArray("data"), m_modules, &m_held);
    holdGrants(policy->getArray("data_edu"), m_eduModules, &m_heldEdu);
    return true;
}

void vqPolicies::ClearPolicies() {
    m_modules.clear();
    m_eduModules.clear();
    m_held.clear();
    m_heldEdu.clear();
    m_courses.clear();
    m_nAreaVersion = 0;
    m_bMetaArrived = false;
    m_bPolicyArrived = false;
}

void vqPolicies::EndSession() {
    ClearPolicies();
}

int vqPolicies::GetPermissionValue(const char* moduleEnName, const char* permissionEnName) const {
    for (const HeldValue& held : m_held)
        if (held.modEnName == (moduleEnName ? moduleEnName : "") &&
            held.permEnName == (permissionEnName ? permissionEnName : ""))
            return held.valueId;
    return 0;
}

bool vqPolicies::HasPolicyCourses() const {
    return !m_courses.empty() && m_courses.front() >= 0;
}

bool vqPolicies::IsPolicyCourse(int courseId) const {
    if (!HasPolicyCourses())
        return false;
    return m_courses.front() == 0 ||
           std::find(m_courses.begin(), m_courses.end(), courseId) != m_courses.end();
}
