/*
 * Opens and closes the connections of one login session and passes socket messages on to
 * onMessage. Open and the separate getters fill the same fields, and a filled field keeps its
 * connection from being made twice. Close empties each field it finds set, so it may run again, as
 * it does when the destructor follows an explicit call. It still uses the application object,
 * which must outlive the session.
 */
#include "app/shell/vqShellSession.h"

#include "app/AppDelegateBase.h"
#include "app/public/vqChatServices.h"
#include "base/vqJson.h"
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
    if (m_app.IsNewIMOn())
        StartImService();
    else
        GetChatSocket();
    StartLocalServer();
}

void vqShellSession::Close() {
    CloseSocket(m_pChatSocket);
    CloseSocket(m_pNoticeSocket);
    if (m_bImService) {
        m_bImService = false;
        GetChatServices().StopImService();
    }
    if (m_nLocalPort) {
        m_nLocalPort = 0;
        GetWebViewServices().StopLocalServer();
    }
}

// Empties the slot first, so code that runs during the shutdown finds no socket to use. The
// handler goes before Stop so that a stopping socket has no listener here, and release, which
// pairs with the retain in OpenSocket, comes last.
void vqShellSession::CloseSocket(CJsonSocket*& slot) {
    if (!slot)
        return;
    CJsonSocket* socket = slot;
    slot = nullptr;
    socket->ClearHandler();
    m_app.GetSockets().Unregister(socket);
    socket->Stop();
    socket->release();
}

CJsonSocket* vqShellSession::ConnectNoticeSocket() {
    return m_pNoticeSocket ? m_pNoticeSocket : OpenSocket(m_pNoticeSocket, vqServerEntries::kNoticeServer);
}

CJsonSocket* vqShellSession::GetChatSocket() {
    // A chat socket already made is returned without asking the conditions below again; they
    // decide only whether a new one is opened.
    if (m_pChatSocket)
        return m_pChatSocket;
    CUserLoginInfo* user = m_app.GetLoginUserInfo();
    if (m_app.IsNewIMOn() || !m_app.IsLoggedIn() || !user || user->m_strLoginToken.empty())
        return nullptr;
    return OpenSocket(m_pChatSocket, vqServerEntries::kIMServer);
}

vqIMSession vqShellSession::SessionFor(AppDelegateBase& app, const vqHostPort& server) {
    vqIMSession session;
    session.deviceId = app.GetDeviceKind();
    session.deviceName = app.GetDeviceName();
    session.version = app.GetClientVersion();
    session.shareDir = app.GetUserShareDir();
    session.allowedHosts = {server.host};
    CUserLoginInfo* user = app.GetLoginUserInfo();
    session.userId = user ? user->m_nUserID : 0;
    session.rootDir = app.GetRootDir();
    vqJson* settings = app.GetShareSettings();
    // On port 8082 with WriteIMLog at 1 the log is written; on another port, or without settings,
    // it is not, whatever the switch says.
    session.writeLog = server.port == kLoggedImPort && settings && settings->getInt("WriteIMLog", 0) != 0;
    return session;
}

CJsonSocket* vqShellSession::OpenSocket(CJsonSocket*& slot, int entry) {
    const vqHostPort& server = m_app.GetServerEntries().Get(static_cast<vqServerEntries::ServerEntry>(entry));
    slot = CJsonSocket::create(SessionFor(m_app, server));
    if (!slot)
        return nullptr;
    // The session's own reference, held until CloseSocket releases it.
    slot->retain();
    if (!slot->Connect(server.host.c_str(), server.port, m_app.GetSessionValue().c_str(),
                       m_app.GetServerEntries().GetHeartBeatSeconds(), false)) {
        CCLog("socket: cannot connect to %s:%d", server.host.c_str(), server.port);
        // The socket stays in its slot, so the next call gets this one back instead of connecting
        // anew, until Close empties the slot.
        return nullptr;
    }
    slot->SetHandler(this, event_selector(vqShellSession::OnSocketEvent), nullptr);
    m_app.GetSockets().Register(slot);
    return slot;
}

bool vqShellSession::StartImService() {
    if (!m_bImService) {
        const vqHostPort& im = m_app.GetServerEntries().Get(vqServerEntries::kIMServer);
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
    // Sockets that were not made are skipped, not opened: this only restarts what the session
    // already has.
    for (CJsonSocket* socket : {m_pNoticeSocket, m_pChatSocket})
        if (socket)
            socket->Start(false);
    if (m_nLocalPort)
        GetWebViewServices().CheckLocalServer();
}

bool vqShellSession::OnSocketEvent(int id, void* p1, void*, void*) {
    switch (id) {
        case CJsonSocket::kNewMessage:
            // OpenSocket sets this handler on both sockets, so the chat socket's messages come
            // here too. Without a listener the message is dropped and the result is still true.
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
