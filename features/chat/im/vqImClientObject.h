#pragma once

#include "base/vqClock.h"
#include "engine/core/CCObject.h"
#include "features/chat/im/vqIMCmdInfo.h"
#include "vendor/net/vqNetManager.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// What the IM login sends: the signed-in user's token and this device.
struct vqImLogin {
    std::string token;
    int deviceId = 0;
    std::string deviceName;
    std::string deviceToken;
    int version = 0;

    // The signed-in user's, through the application's face; false while nobody is signed in.
    static bool FromApp(vqImLogin* login);
};

// The chat's one connection to the IM server. It has no thread: its owner calls update, which polls the
// socket for at most the poll wait (10 ms unless set; the chat service, which steps it when the socket
// wakes it and on a timer, sets 0). It connects while a user is signed in, logs
// in with the user's token, pings a quiet line, drops a stalled one and reconnects after a growing delay.
// Every command that arrives after login goes to the listener; "Net.Close" and "User.Tips" are also told
// to the application, which ends the session or shows the tip.
class vqImClientObject : public cocos2d::CCObject {
public:
    using Callback = void (cocos2d::CCObject::*)(vqIMCmdInfo*);
    using LoginSource = std::function<bool(vqImLogin*)>;
    using Clock = std::function<int64_t()>;  // seconds

    enum LinkState { kIdle = 0, kConnecting = 1, kConnected = 2, kLoginSent = 3, kLoggedIn = 4 };
    enum Fault {
        kNoFault = 0,
        kConnectFailed = 1,
        kPeerClosed = 3,
        kLoginUnbuilt = 4,
        kSendRefused = 6,
        kBadFrame = 7,
        kBadLoginAnswer = 8,
        kTokenRejected = 9,
        kLoginLocked = 10,
        kLoginRefused = 11,
        kServerMoved = 12,
        kServiceError = 13,
        kNoAnswer = 14
    };

    static constexpr int kPollWaitMs = 10;
    static constexpr int64_t kStallSeconds = 10;
    static constexpr int64_t kPingAfterSeconds = 10;
    // A ping left unanswered, or a frame begun and not finished, for this long (three ping intervals)
    // means the line or the peer stalled: the link closes and reconnects after the back-off.
    static constexpr int64_t kAnswerSeconds = 3 * kPingAfterSeconds;
    // A connect that has not completed by then has failed (a server that drops the attempt).
    static constexpr int64_t kConnectSeconds = 10;
    static constexpr size_t kMaxOutput = 8290304;
    // A burst of messages (after a reconnect) is handed on within this UI time an update, beyond the
    // first kFramesAlways of them; the rest follow in the next updates, in order.
    static constexpr int64_t kReceiveBudgetMicros = 4000;
    static constexpr int kFramesAlways = 64;

    explicit vqImClientObject(LoginSource loginSource = vqImLogin::FromApp);
    ~vqImClientObject() override;

    // The retained target is called with every command after login (and "IM.Close" when a logged-in link
    // goes); its callback is skipped while the client holds the only reference to it.
    void setListener(cocos2d::CCObject* target, Callback callback);
    // Closes an open connection and aims the next one at the server, the only host that a server's move
    // may name.
    bool setServer(const std::string& host, int port);
    void update(float dt) override;
    bool sendCmd(vqIMCmdInfo* cmd);
    void close();
    // The chat service's answer to a reply in error: the link closes and reconnects after the back-off.
    void setFault(int fault) { m_nFault = fault; }

    void setClock(Clock clock) { m_now = std::move(clock); }
    void setPollWait(int milliseconds) { m_nPollWaitMs = milliseconds; }
    // Where the receive budget reads the time (microseconds, monotonic); tests pass their own.
    void setReceiveClock(int64_t (*microseconds)()) { m_receiveClock = microseconds; }
    // Called from another thread once the connection has something for the next update (see
    // vqNetManager::SetWaker); applies from the next connection on.
    void setWaker(std::function<void()> wake) { m_wake = std::move(wake); }
    int linkState() const { return m_nLinkState; }
    int fault() const { return m_nFault; }
    float reconnectDelay() const { return m_fDelay; }
    const std::string& host() const { return m_host; }
    int port() const { return m_nPort; }

protected:
    virtual void onCommand(vqIMCmdInfo* cmd);
    virtual void onNetClose(vqIMCmdInfo* cmd);
    virtual void onUserTips(vqIMCmdInfo* cmd);

private:
    bool checkState();
    bool answerOverdue() const;
    void reactToFault();
    void backOff();
    void connect();
    void sendLogin();
    void onNetEvent(vqNetConnection& connection, vqNetManager::Event event, int status);
    void receive(vqNetConnection& connection);
    void dispatch(vqIMCmdInfo* cmd);
    void onLoginAnswer(vqIMCmdInfo* cmd);
    void onDiscovery(vqIMCmdInfo* cmd);
    void tellListener(vqIMCmdInfo* cmd);
    int64_t now() const { return m_now(); }

    LoginSource m_loginSource;
    Clock m_now;
    std::string m_configuredHost;
    std::string m_host;
    int m_nPort = 0;
    std::unique_ptr<vqNetManager> m_manager;
    std::unique_ptr<vqNetManager> m_dying;  // closed during its own poll
    bool m_bPolling = false;
    // Whole frames wait in the input for the next update: the last one's share ran out.
    bool m_bInputWaiting = false;
    int64_t (*m_receiveClock)() = vq_now_microseconds;
    int m_nPollWaitMs = kPollWaitMs;
    std::function<void()> m_wake;
    vqNetConnection* m_connection = nullptr;
    int64_t m_lastPoll = 0;
    int64_t m_lastSend = 0;
    int64_t m_lastReceive = 0;
    // When the ping now waiting for an answer went out; 0 when none waits.
    int64_t m_pingSent = 0;
    int64_t m_connectStart = 0;
    float m_fDelay = 0;
    int m_nAttempt = 1;
    int m_nFault = kNoFault;
    int m_nLinkState = kIdle;
    cocos2d::CCObject* m_listener = nullptr;
    Callback m_callback = nullptr;
};
