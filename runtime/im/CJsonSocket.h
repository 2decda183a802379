#pragma once

#include "runtime/CThreadObject.h"
#include "runtime/im/CBSDSocket.h"
#include "runtime/im/vqIMClock.h"
#include "runtime/im/vqIMFrameReader.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CJsonMsg;
class vqJson;

// What the socket needs of its session, copied on the UI thread before its worker starts.
struct vqIMSession {
    int deviceId = 0;
    std::string deviceName;
    int version = 0;
    int userId = 0;
    // The user's share folder (ends with '/'), where the ids of received messages are kept; empty: not kept.
    std::string shareDir;
    // The root folder, under which the connection log goes when writeLog is set (the IM server's socket
    // with "WriteIMLog" on).
    std::string rootDir;
    bool writeLog = false;
    // Hosts a server may send the connection on to: the configured servers. The login token goes nowhere
    // else.
    std::vector<std::string> allowedHosts;
    // Any thread: the push token of this device, empty while there is none; and the settings' fallback.
    std::function<std::string()> deviceTokenSource;
    std::string fallbackDeviceToken;
};

// The long-lived connection to the instant-messaging server. Its worker connects, logs in with the user's
// token, sends queued messages, acknowledges and de-duplicates incoming ones, pings when the line is quiet,
// follows redirections to configured hosts and reconnects with a growing delay.
//
// Results reach the UI thread through the socket's event: code 1 a new message (p1 the CJsonMsg), codes 0,
// 4 and 5 a refused login (results 10101, 10105, 10106; the worker has ended). Acknowledgements go to the
// sender's callback instead; a sender whose message could not be sent by the time the worker ends hears it
// with a null acknowledgement. The creator keeps the one reference it retains and releases it when done.
class CJsonSocket : public CBSDSocket, public CThreadObject {
public:
    enum Result {
        kLoginRefused = 0,
        kNewMessage = 1,
        kAcknowledged = 2,
        kDone = 3,
        kLoginLocked = 4,
        kLoginDenied = 5
    };
    static constexpr int kFirstDelayMs = 200;
    static constexpr int kMaxDelayMs = 10000;

    // A null clock is the wall clock.
    static CJsonSocket* create(vqIMSession session, std::unique_ptr<vqIMClock> clock = nullptr);
    ~CJsonSocket() override;

    // The raw socket's own calls stay reachable beside the message ones below.
    using CBSDSocket::Connect;
    using CBSDSocket::Send;

    // UI thread: stores where and how to log in and starts the worker; false when it could not start.
    bool Connect(const char* host, int port, const char* token, int pingSeconds, bool wantDeviceToken);
    // Any thread: queues the message, which is sent in order once logged in. The socket keeps a reference.
    bool Send(CJsonMsg* message);
    // UI thread: keeps the received ids and lets the worker rest.
    void Pause() override;
    // UI thread: ends the connection's traffic and asks the worker to stop; true once it has ended.
    bool Stop() override;

    bool OnEvent(int id, void* p1, void* p2) override;
    void DispatchResults(float dt) override;

    const std::string& GetHost() const { return m_host; }
    int GetPort() const { return m_nPort; }

protected:
    void Run() override;

private:
    enum class Delay { Keep, Double };

    CJsonSocket(vqIMSession session, std::unique_ptr<vqIMClock> clock);

    // Worker.
    void Prepare();
    void Finish();
    void BuildLogin();
    bool ConnectAndLogin();
    bool TakeDeviceToken();
    bool SendQueued();
    bool SendFrame(CJsonMsg* message);
    void WaitForTraffic();
    bool ReadFrames();
    bool HandleFrame(CJsonMsg* message);
    bool HandleLoginAnswer(CJsonMsg* message);
    void HandleRedirect(CJsonMsg* message);
    bool HandleAck(CJsonMsg* message);
    void HandleMessage(CJsonMsg* message);
    void IdleStep();
    void ConfirmDelivered();
    // Closes the connection and waits the back-off, doubling it afterwards when asked.
    void Drop(const char* why, Delay delay);
    void Backoff(Delay delay);
    void LetGo(CJsonMsg* message);

    // Seen ids, under the lock.
    void LoadSeenIds();
    void SaveSeenIds();
    bool NoteSeenId(const std::string& cbId);
    void ForgetOldSeenIds();
    void TouchSeenIds();
    std::string SeenIdsPath() const;

    // UI thread, once no worker runs: senders of messages still held hear that they were not sent.
    void NotifyUnsent();
    void SignalWake();
    int64_t NowSeconds() { return m_pClock->NowMs() / 1000; }

    vqIMSession m_session;
    std::unique_ptr<vqIMClock> m_pClock;
    std::atomic<bool> m_bStopping{false};
    std::atomic<bool> m_bWorkerEnded{false};
    int m_wakeFd = -1;

    std::string m_host;
    int m_nPort = 0;
    int m_nSeenIdsPort = 0;
    std::string m_token;
    int m_nPingSeconds = 60;
    bool m_bWantDeviceToken = false;
    std::string m_strDeviceToken;

    // Guarded by the lock.
    std::deque<CJsonMsg*> m_sendQueue;
    std::unique_ptr<vqJson> m_pSeenIds;
    bool m_bSeenIdsChanged = false;

    // Worker only (the UI thread touches them once no worker runs). Sent messages in their order, until
    // acknowledged or, for those that wait for no answer, until the line shows it is alive.
    std::deque<CJsonMsg*> m_inFlight;
    CJsonMsg* m_pLogin = nullptr;
    CJsonMsg* m_pPing = nullptr;
    vqIMFrameReader m_inbox;
    int m_nDelayMs = kFirstDelayMs;
    bool m_bLoggedIn = false;
    bool m_bRefused = false;
    int64_t m_lastSendMs = 0;
    int64_t m_lastCleanupMs = 0;
};
