#include "app/shell/vqShellSession.h"

#include "app/AppDelegateBase.h"
#include "app/services/vqChatServices.h"
#include "engine/core/CCCommon.h"
#include "runtime/im/CJsonMsg.h"
#include "runtime/im/CJsonSocket.h"
#include "runtime/vqWebViewServices.h"

using cocos2d::CCLog;

vqShellSession::vqShellSession(AppDelegateBase& app) : m_app(app) {}

vqShellSession::~vqShellSession() {
    Close();
}

void vqShellSession::Open() {
    ConnectNoticeSocket();
    StartImService();
    StartLocalServer();
}

void vqShellSession::Close() {
    if (m_pNoticeSocket) {
        CJsonSocket* socket = m_pNoticeSocket;
        m_pNoticeSocket = nullptr;
        socket->ClearHandler();
        m_app.UnregisterSocket(socket);
        socket->Stop();
        socket->release();
    }
    if (m_bImService) {
        m_bImService = false;
        GetChatServices().StopImService();
    }
    if (m_nLocalPort) {
        m_nLocalPort = 0;
        GetWebViewServices().StopLocalServer();
    }
}

CJsonSocket* vqShellSession::ConnectNoticeSocket() {
    if (m_pNoticeSocket)
        return m_pNoticeSocket;
    const vqHostPort& notice = m_app.GetServerEntry(AppDelegateBase::kNoticeServer);
    vqIMSession session;
    session.deviceId = m_app.GetDeviceKind();
    session.deviceName = m_app.GetDeviceName();
    session.version = m_app.GetClientVersion();
    session.shareDir = m_app.GetUserShareDir();
    session.allowedHosts = {notice.host};
    m_pNoticeSocket = CJsonSocket::create(session);
    if (!m_pNoticeSocket)
        return nullptr;
    m_pNoticeSocket->retain();
    if (!m_pNoticeSocket->Connect(notice.host.c_str(), notice.port, m_app.GetSessionValue().c_str(),
                                  m_app.GetHeartBeatSeconds(), false)) {
        CCLog("notice socket: cannot connect to %s:%d", notice.host.c_str(), notice.port);
        return nullptr;
    }
    m_pNoticeSocket->SetHandler(this, event_selector(vqShellSession::OnSocketEvent), nullptr);
    m_app.RegisterSocket(m_pNoticeSocket);
    return m_pNoticeSocket;
}

bool vqShellSession::StartImService() {
    if (!m_bImService) {
        const vqHostPort& im = m_app.GetServerEntry(AppDelegateBase::kIMServer);
        m_bImService = GetChatServices().StartImService(im.host.c_str(), im.port);
    }
    return m_bImService;
}

int vqShellSession::StartLocalServer() {
    if (!m_nLocalPort) {
        m_nLocalPort = GetWebViewServices().StartLocalServer();
        if (!m_nLocalPort)
            CCLog("Mini HttpServer start error!!!!");
    }
    return m_nLocalPort;
}

void vqShellSession::Resume() {
    if (m_pNoticeSocket)
        m_pNoticeSocket->Start(false);
}

bool vqShellSession::OnSocketEvent(int id, void* p1, void*, void*) {
    switch (id) {
        case CJsonSocket::kNewMessage:
            if (onMessage && p1)
                onMessage(static_cast<CJsonMsg*>(p1));
            return true;
        case CJsonSocket::kLoginRefused:
        case CJsonSocket::kDone:
        case CJsonSocket::kLoginLocked:
        case CJsonSocket::kLoginDenied:
        case 6:
            return true;
        default:
            return false;
    }
}
