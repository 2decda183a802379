/*
 * Answers the application's chat calls by passing them to the IM service it holds, to the chat
 * screens' entry functions or to the WeChat binding object. The service runs from StartImService
 * to StopImService; without one, sending fails and the unread count is 0. Stopping also empties
 * the chosen conversation and the found message, so nothing of one login shows up in the next.
 */
#include "features/chat/vqChatFeature.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqShellServices.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "features/chat/binding/vqWeChatBinding.h"
#include "features/chat/im/vqIMCmdInfo.h"
#include "features/chat/vqImServiceObject.h"
#include "features/chat/screens/vqChatEntry.h"
#include "features/chat/screens/vqWeChatAttachmentSender.h"
#include "features/chat/screens/vqWeChatForwardScene.h"
#include "features/chat/screens/vqWeChatScene.h"
#include "runtime/im/CJsonMsg.h"

#include <utility>

vqChatFeature::~vqChatFeature() {
    StopImService();
}

bool vqChatFeature::StartImService(const char* host, int port) {
    // A running service ends here even when the new host or port is then refused.
    StopImService();
    if (!host || !*host || port <= 0)
        return false;
    m_service = new vqImServiceObject();
    // Set before the start, so the claim is in place when the first message arrives.
    m_service->setNoticeClaim([](vqJson* message) { return GetShellServices().ClaimSysNotice(message); });
    if (m_service->start(host, port))
        return true;
    // The failed service is taken down the usual way, which also gives back the reference from
    // new.
    StopImService();
    return false;
}

void vqChatFeature::StopImService() {
    vqWeChatAttachmentSender::CancelAll();
    // The conversation chosen, the found message and a binding page's awaited answer belong to the session
    // that ends with its service.
    m_strCurrentSessionKey.clear();
    m_openAt = OpenAt();
    vqWeChatBinding::DestroyInstance();
    if (!m_service)
        return;
    // The member is cleared before stop(), so a call that comes back into the feature meanwhile
    // finds no service.
    vqImServiceObject* service = m_service;
    m_service = nullptr;
    service->stop();
    service->release();
}

void vqChatFeature::adoptService(vqImServiceObject* service) {
    // The new service is retained before the old one is released; adopting the same one twice
    // would otherwise free it.
    if (service)
        service->retain();
    if (m_service)
        m_service->release();
    m_service = service;
}

int vqChatFeature::GetUnreadChatCount() {
    return m_service ? m_service->unreadCount() : 0;
}

bool vqChatFeature::SendChatMessage(CJsonMsg* message) {
    if (m_service == nullptr || message == nullptr || message->GetName().empty())
        return false;
    vqIMCmdInfo cmd;
    // A negative result means the command could not be built, and nothing is sent.
    if (cmd.build(message->GetName().c_str(), message->GetBody()) < 0)
        return false;
    return m_service->sendCmd(&cmd);
}

bool vqChatFeature::SendTextToUser(int userId, const std::string& text) {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    if (m_service == nullptr || user == nullptr || userId <= 0)
        return false;
    vqJson body;
    body.setStdString("Type", "text");
    body.setStdString("Text", text);
    // Zone 0 makes the service choose the session of the two users instead of a group's.
    return m_service->sendMessage(0, user->m_nUserID, userId, &body, true);
}

bool vqChatFeature::OpenChatBySessionId(int sessionId, bool replace, int popCount) {
    return vqChatEntry::OpenChatBySessionId(static_cast<uint32_t>(sessionId), replace, popCount);
}

bool vqChatFeature::OpenChatWithUser(int userId) {
    return vqChatEntry::OpenChatWithUser(static_cast<uint32_t>(userId));
}

bool vqChatFeature::OpenGroupSession(int zoneId) {
    // Needs both a running service and a living chat tab; true means just that the removal was
    // asked for.
    if (m_service == nullptr || m_homeScreen == nullptr)
        return false;
    m_homeScreen->RemoveGroupSession(static_cast<uint32_t>(zoneId));
    return true;
}

cocos2d::CCScene* vqChatFeature::CreateChatHomeScene() {
    return vqWeChatScene::scene();
}

vqChatFeature* GetChatFeature() {
    // The cast is made on a pointer, so a provider of another class gives null instead of an
    // exception.
    return dynamic_cast<vqChatFeature*>(&GetChatServices());
}

bool vqChatFeature::OpenMutedMembers(int zoneId) {
    return vqChatEntry::PushMutedMembers(static_cast<uint32_t>(zoneId));
}

bool vqChatFeature::OpenGroupChatSearch(int zoneId) {
    return vqChatEntry::PushGroupSearch(static_cast<uint32_t>(zoneId));
}

bool vqChatFeature::OpenGroupChatFiles(int zoneId) {
    return vqChatEntry::PushGroupFiles(static_cast<uint32_t>(zoneId));
}

bool vqChatFeature::OpenForwardScreen(vqJson* share) {
    cocos2d::CCScene* forward = vqWeChatForwardScene::sceneWithShare(share);
    if (forward == nullptr)
        return false;
    cocos2d::CCDirector::sharedDirector()->pushScene(forward);
    return true;
}

vqChatFeature::OpenAt vqChatFeature::TakeOpenAtRecord(const std::string& sessionKey) {
    OpenAt at;
    // The swap hands the record out and empties the slot in one step. With a record for "12" in
    // the slot, asking for "7" returns an empty one and leaves the slot alone; asking for "12"
    // returns it once.
    if (m_openAt.sessionKey == sessionKey)
        std::swap(at, m_openAt);
    return at;
}

CVQEvent* vqChatFeature::GetWeChatBindingEvent() {
    return vqWeChatBinding::GetInstance();
}

bool vqChatFeature::RequestWeChatSubscribePage() {
    return vqWeChatBinding::GetInstance()->RequestSubscribePage();
}

bool vqChatFeature::RequestWeChatUnbind() {
    return vqWeChatBinding::GetInstance()->RequestUnbind();
}

void vqChatFeature::OnWeChatSubscribeAnswer(const std::string& answer) {
    vqWeChatBinding::GetInstance()->OnSubscribeAnswer(answer);
}
