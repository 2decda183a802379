#include "browser/bridge/vqAppJsCallUserNickItemInfo.h"

#include "base/vqJson.h"
#include "browser/bridge/vqAppJsCallObject.h"
#include "runtime/vqNameServices.h"

#include <memory>

namespace {

void appendName(vqJson* answer, int id, bool isGroup) {
    bool stale = false;
    const std::string name = GetNameServices().GetDisplayName(id, isGroup, true, &stale);
    if (stale && id != 0) {
        GetNameServices().FetchIdInfo(id, isGroup, nullptr, nullptr, nullptr);
    }
    auto* element = new vqJson();
    element->setInt("userid", id);
    element->setStdString("nickname", name);
    answer->appendObjectToArray("names", element, true);
}

}  // namespace

vqAppJsCallUserNickItemInfo* vqAppJsCallUserNickItemInfo::create(vqAppJsCallObject* worker, const std::string& callback) {
    auto* call = new vqAppJsCallUserNickItemInfo(worker, callback);
    call->autorelease();
    return call;
}

vqAppJsCallUserNickItemInfo::vqAppJsCallUserNickItemInfo(vqAppJsCallObject* worker, const std::string& callback)
    : m_pWorker(worker), m_strCallback(callback) {
    m_pWorker->retain();
}

vqAppJsCallUserNickItemInfo::~vqAppJsCallUserNickItemInfo() {
    m_pWorker->release();
}

void vqAppJsCallUserNickItemInfo::SetIds(const std::vector<int>& groups, const std::vector<int>& users) {
    m_groups = groups;
    m_users = users;
}

void vqAppJsCallUserNickItemInfo::AppendNames(vqJson* answer, const std::vector<int>& groups,
                                              const std::vector<int>& users) {
    for (int id : groups) {
        appendName(answer, id, true);
    }
    for (int id : users) {
        appendName(answer, id, false);
    }
}

bool vqAppJsCallUserNickItemInfo::IsResolved(int id, bool isGroup) const {
    if (id < kFirstUserId) {
        return true;
    }
    if (isGroup) {
        return !GetNameServices().GetDisplayName(id, true, false, nullptr).empty();
    }
    return GetNameServices().GetUserUpdateTime(id) != 0;
}

bool vqAppJsCallUserNickItemInfo::Run() {
    // Held until the answer: the name requests call back only a target somebody else holds.
    retain();
    m_bWaiting = true;
    for (bool isGroup : {false, true}) {
        for (int id : isGroup ? m_groups : m_users) {
            if (IsResolved(id, isGroup)) {
                ++m_nResolved;
            } else {
                GetNameServices().FetchIdInfo(id, isGroup, this,
                                              namefetched_selector(vqAppJsCallUserNickItemInfo::OnNameFetched),
                                              nullptr);
            }
        }
    }
    OnNameResolved(100);
    return true;
}

void vqAppJsCallUserNickItemInfo::OnNameFetched(int status, cocos2d::CCObject*) {
    OnNameResolved(status);
}

void vqAppJsCallUserNickItemInfo::OnNameResolved(int code) {
    if (code != 100) {
        ++m_nResolved;
    }
    if (m_bSent || m_nResolved < m_groups.size() + m_users.size()) {
        return;
    }
    m_bSent = true;
    std::unique_ptr<vqJson> answer(new vqJson());
    answer->setInt("code", 0);
    answer->setString("msg", "success!");
    AppendNames(answer.get(), m_groups, m_users);
    m_pWorker->ReturnResult(m_strCallback, answer.get());
    if (m_bWaiting) {
        m_bWaiting = false;
        release();
    }
}
