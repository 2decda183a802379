#include "features/mysetup/security/vqParentPhones.h"

#include "app/public/CFriendUserInfo.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqJson.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqValidators.h"

#include <cstdint>
#include <utility>

std::vector<vqParentPhones::Parent> vqParentPhones::ParentsOfUser() {
    std::vector<Parent> parents;
    for (CFriendUserInfo* friendInfo : GetSessionDataServices().GetFriendList())
        if (friendInfo && friendInfo->m_nRelMode == kParentRelation)
            parents.push_back({friendInfo->m_nUserId, friendInfo->m_strUserName});
    return parents;
}

vqParentPhones* vqParentPhones::create(std::vector<Parent> parents, std::function<void()> done) {
    auto* phones = new vqParentPhones();
    phones->m_parents = std::move(parents);
    phones->m_byParent.resize(phones->m_parents.size());
    phones->m_done = std::move(done);
    phones->autorelease();
    return phones;
}

void vqParentPhones::Start() {
    m_nAnswered = 0;
    m_phones.clear();
    retain();
    if (!m_parents.empty())
        GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, cocos2d::ccc3(255, 255, 255), cocos2d::ccc3(0, 0, 0));
    for (size_t i = 0; i < m_parents.size(); ++i) {
        CVQHttpClient* api = vqApp::GetApiClient();
        const std::string path = "/rest/userinfo/full/" + std::to_string(m_parents[i].userId);
        auto* slot = reinterpret_cast<void*>(static_cast<uintptr_t>(i));
        if (!api || !api->Request(path.c_str(), this, httpresponse_selector(vqParentPhones::onParentInfo), slot))
            countAnswer();
    }
    if (m_parents.empty())
        finish();
    release();
}

void vqParentPhones::Detach() {
    m_done = nullptr;
}

void vqParentPhones::onParentInfo(int status, vqHttpResponse* response, void* userData) {
    const auto slot = static_cast<size_t>(reinterpret_cast<uintptr_t>(userData));
    vqJson* reply = ParseHttpJson(status, response, 0, 0, 0);
    std::vector<vqJsonNode*>* users = reply ? reply->getArray("uig") : nullptr;
    vqJson* user = users && !users->empty() && (*users)[0]->kind == vqJsonNode::kObject ? (*users)[0]->getObject()
                                                                                       : nullptr;
    const std::string number = user ? user->getString("phoneno", "") : "";
    if (slot < m_byParent.size() && IsMobilePhoneNumber(number.c_str()))
        m_byParent[slot] = {user->getString("uname", ""), number};
    countAnswer();
}

void vqParentPhones::countAnswer() {
    if (++m_nAnswered == m_parents.size())
        finish();
}

void vqParentPhones::finish() {
    for (const Phone& phone : m_byParent)
        if (!phone.number.empty())
            m_phones.push_back(phone);
    GetDialogServices().HideWaitingBox();
    if (m_done) {
        std::function<void()> done = std::move(m_done);
        done();
    }
}
