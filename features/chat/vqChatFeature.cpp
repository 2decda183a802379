#include "features/chat/vqChatFeature.h"

#include "app/public/vqShellServices.h"
#include "base/vqJson.h"
#include "features/chat/im/vqIMCmdInfo.h"
#include "features/chat/vqImServiceObject.h"
#include "runtime/im/CJsonMsg.h"

vqChatFeature::~vqChatFeature() {
    StopImService();
}

bool vqChatFeature::StartImService(const char* host, int port) {
    StopImService();
    if (!host || !*host || port <= 0)
        return false;
    m_service = new vqImServiceObject();
    m_service->setNoticeClaim([](vqJson* message) { return GetShellServices().ClaimSysNotice(message); });
    if (m_service->start(host, port))
        return true;
    StopImService();
    return false;
}

void vqChatFeature::StopImService() {
    if (!m_service)
        return;
    vqImServiceObject* service = m_service;
    m_service = nullptr;
    service->stop();
    service->release();
}

int vqChatFeature::GetUnreadChatCount() {
    return m_service ? m_service->unreadCount() : 0;
}

bool vqChatFeature::SendChatMessage(CJsonMsg* message) {
    if (m_service == nullptr || message == nullptr || message->GetName().empty())
        return false;
    vqIMCmdInfo cmd;
    if (cmd.build(message->GetName().c_str(), message->GetBody()) < 0)
        return false;
    return m_service->sendCmd(&cmd);
}
