#pragma once

#include "engine/core/CCObject.h"
#include "runtime/im/CJsonSocket.h"

#include <functional>

class AppDelegateBase;
class CJsonMsg;
struct vqHostPort;

// The connections of a login session: the notice socket, the chat service and the local web server. Each
// is made once per session and closed when the session ends; one that could not be made is tried again
// on the next call.
class vqShellSession : public cocos2d::CCObject {
public:
    explicit vqShellSession(AppDelegateBase& app);
    ~vqShellSession() override;

    // A message that arrived on the notice socket, on the UI thread.
    std::function<void(CJsonMsg*)> onMessage;

    // The notice socket, then the chat service (the chat socket while the new IM is off), then the local web
    // server.
    void Open();
    // Detaches from each connection before stopping it, so nothing of a closed session reaches the shell.
    void Close();

    // The socket to the notice server, logged in with the session's token; null when it could not be made.
    // One whose connect failed stays (without a listener) until the connections close.
    CJsonSocket* ConnectNoticeSocket();
    // The older chat transport to the IM server: only while the new IM is off and a user with a token is
    // logged in; null otherwise.
    CJsonSocket* GetChatSocket();
    bool StartImService();
    // The local server's port, 0 when it did not start.
    int StartLocalServer();
    // Back in the foreground: the notice socket's worker may go on and the local server checks itself.
    void Resume();

    bool IsImServiceStarted() const { return m_bImService; }
    int GetLocalServerPort() const { return m_nLocalPort; }

    // What a socket of the session to that server is given. Its connection log is kept for the IM server's
    // port alone, while the settings' "WriteIMLog" is on.
    static vqIMSession SessionFor(AppDelegateBase& app, const vqHostPort& server);
    static constexpr int kLoggedImPort = 8082;

    // Event 1 is a message; the socket's other known results need nothing here.
    bool OnSocketEvent(int id, void* p1, void* p2, void* p3);

private:
    // A socket to the entry logged in with the session's token, stored in `slot` even when its connect fails.
    CJsonSocket* OpenSocket(CJsonSocket*& slot, int entry);
    void CloseSocket(CJsonSocket*& slot);

    AppDelegateBase& m_app;
    CJsonSocket* m_pNoticeSocket = nullptr;
    CJsonSocket* m_pChatSocket = nullptr;
    bool m_bImService = false;
    int m_nLocalPort = 0;
};
