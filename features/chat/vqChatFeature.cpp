#include "features/chat/vqChatFeature.h"

#include "features/chat/vqImServiceObject.h"

vqChatFeature::~vqChatFeature() {
    StopImService();
}

bool vqChatFeature::StartImService(const char* host, int port) {
    StopImService();
    if (!host || !*host || port <= 0)
        return false;
    m_service = new vqImServiceObject();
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
