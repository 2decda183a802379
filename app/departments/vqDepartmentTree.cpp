#include "app/departments/vqDepartmentTree.h"

#include "app/departments/COrganizationDepartmentInfo.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqReplyChecks.h"

#include <cstdlib>

namespace {

constexpr int kBuilt = 0;
constexpr int kFailed = 1;

}  // namespace

vqDepartmentTree::vqDepartmentTree(std::shared_ptr<const vqSessionStoreHost> host,
                                   std::function<int()> schoolId)
    : m_pHost(std::move(host)), m_schoolId(std::move(schoolId)) {}

vqDepartmentTree::~vqDepartmentTree() {
    if (CVQHttpClient* client = m_pHost->apiClient())
        client->CancelRequestsOf(this);
    for (_vqCallBackParam* waiter : m_waiters)
        delete waiter;
    if (m_pRoot)
        m_pRoot->release();
}

void vqDepartmentTree::LoadDepartmentTree(cocos2d::CCObject* target, SEL_vqCallBack callback, int userData) {
    _vqCallBackParam* waiter = nullptr;
    if (target && callback) {
        waiter = new _vqCallBackParam();
        waiter->Set(target, callback, userData, false);
    }
    if (m_pRoot && !m_bLoading) {
        if (waiter)
            waiter->Fire(kBuilt);
        return;
    }
    if (waiter)
        m_waiters.push_back(waiter);
    if (m_pRoot)
        return;
    m_pRoot = new COrganizationDepartmentInfo();
    RequestDepartmentTree();
}

void vqDepartmentTree::RequestDepartmentTree() {
    CVQHttpClient* client = m_pHost->apiClient();
    const std::string url = "/platform/school/getorgandefine?school_id=" + std::to_string(m_schoolId());
    m_bLoading =
        client && client->Request(url.c_str(), this,
                                  httpresponse_selector(vqDepartmentTree::OnDepartmentTreeReply), nullptr);
    if (m_bLoading) {
        GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, cocos2d::ccc3(255, 255, 255),
                                                         cocos2d::ccc3(0, 0, 0));
        return;
    }
    AnswerWaiters(kFailed);
}

void vqDepartmentTree::OnDepartmentTreeReply(int status, vqHttpResponse* response, void*) {
    GetDialogServices().HideWaitingBox();
    m_bLoading = false;
    vqJson* reply = status == 200 && response ? response->getJson() : nullptr;
    vqJson* data = reply && NormalizeReplyResult(reply) == 0 ? reply->getObject("data", false) : nullptr;
    auto definition = std::make_unique<vqJson>();
    if (data && definition->parse(data->getString("organ_define", "")))
        BuildDepartments(definition.get(), false);
    else
        AnswerWaiters(kFailed);
}

bool vqDepartmentTree::BuildDepartments(vqJson* definition, bool clearChildren) {
    if (!m_pRoot)
        m_pRoot = new COrganizationDepartmentInfo();
    m_titles.clear();
    if (vqJson* titles = definition->getObject("titles", false)) {
        for (int index = 0; vqJsonNode* member = titles->getNodeAt(index); ++index) {
            vqJson* title = member->kind == vqJsonNode::kObject ? member->getObject() : nullptr;
            if (title)
                m_titles.push_back({member->key ? std::atoi(member->key) : 0, title->getString("name", ""),
                                    title->getInt("sys", 0)});
        }
    }
    m_pRoot->m_nNum = definition->getInt("num", 0);
    if (clearChildren)
        m_pRoot->ClearChildren();
    if (vqJson* root = definition->getObject("root", false))
        m_pRoot->Parse(root);
    m_bBuilt = true;
    AnswerWaiters(kBuilt);
    return true;
}

void vqDepartmentTree::AnswerWaiters(int result) {
    m_bLoading = false;
    // A first load that failed leaves no empty tree behind: the next caller asks again.
    if (result != kBuilt && !m_bBuilt && m_pRoot) {
        m_pRoot->release();
        m_pRoot = nullptr;
    }
    std::vector<_vqCallBackParam*> waiters;
    waiters.swap(m_waiters);
    for (_vqCallBackParam* waiter : waiters)
        waiter->Fire(result);
}

COrganizationDepartmentInfo* vqDepartmentTree::FindDepartment(int departmentId,
                                                              COrganizationDepartmentInfo* start) {
    if (m_pRoot && (departmentId == 0 || departmentId == 1))
        return m_pRoot;
    if (!start)
        start = m_pRoot;
    return start ? start->Find(departmentId) : nullptr;
}

std::string vqDepartmentTree::GetTitleName(int titleId) const {
    for (const COrganizationRoleInfo& title : m_titles)
        if (title.id == titleId)
            return title.name;
    return std::string();
}

void vqDepartmentTree::ClearDepartmentTree() {
    if (CVQHttpClient* client = m_pHost->apiClient())
        if (m_bLoading)
            client->CancelRequestsOf(this);
    if (m_bLoading)
        GetDialogServices().HideWaitingBox();
    m_bBuilt = false;
    m_titles.clear();
    AnswerWaiters(kFailed);
    if (m_pRoot) {
        m_pRoot->release();
        m_pRoot = nullptr;
    }
}
