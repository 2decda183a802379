#pragma once

#include "app/public/vqClassroomServices.h"
#include "features/classroom/relay/CCTSyncBaseThread.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class CCTSyncServerThread;
class vqJson;

// Who the PC is at the relay and what a phone learns at its login.
using vqRelayLogin = vqPhoneLinkSetup;

// A wait of the relay threads (the pauses before a reconnect, after a phone screen has gone); tests
// replace it so that nothing sleeps. Without one, a wait ends early on a stop request.
using vqRelayPause = std::function<void(int ms)>;

// The relay connection's reader: connects and registers, reconnects after every failure, reads the
// relay's envelopes and keeps one phone thread per connected phone. Its results reach the UI thread
// through its event: kPhoneConnected and kPhoneGone (data: a vqPhoneMessage naming the phone),
// kPhoneMessage (a vqPhoneMessage) and kCloseScreen (none).
//
// The owner keeps its reference; the phone threads end, and are joined, before it is freed.
class CCTListenThread : public CCTSyncBaseThread {
public:
    static constexpr int kPhoneGone = 2;
    static constexpr int kPhoneConnected = 4;
    static constexpr int kPhoneMessage = 7;
    static constexpr int kCloseScreen = 8;
    static constexpr int kConnectRetryMs = 3000;
    static constexpr int kRebuildMs = 4000;
    static constexpr int kAfterScreenMs = 100;
    static constexpr size_t kMaxPhones = 32;
    static constexpr size_t kMaxClientId = 256;

    static CCTListenThread* create(const vqRelayLogin& login);
    ~CCTListenThread() override;

    // Before Start.
    void SetPause(vqRelayPause pause) { m_pause = std::move(pause); }
    // The class a phone's login names from now on.
    void SetClassId(int classId);

    // Also ends a blocked read at once.
    bool Stop() override;
    void Run() override;
    bool SendOne() override;

    // For the phone threads.
    using CCTSyncBaseThread::Pause;
    void Pause(int ms);
    bool HasOutgoingMessage() { return HasOutgoing(); }
    void PostPhoneResult(int code, void* data);
    // The login message of a newly connected phone, first in the queue.
    bool QueueLogin();

protected:
    void OnQueued() override;

private:
    explicit CCTListenThread(const vqRelayLogin& login);
    bool Connect();
    // Closes the connection and ends every phone thread ("cclose"); the phones must connect again.
    void CloseConnection();
    void OnEnvelope(const std::string& command, vqJson& envelope);
    void OnPhoneConnected(const std::string& clientId);
    void ForwardToPhone(const std::string& clientId, vqJson& envelope);
    std::vector<std::shared_ptr<CCTSyncServerThread>> SnapshotPhones();
    // Joins the phones whose threads have ended.
    void ReapEndedPhones();

    vqRelayLogin m_login;
    vqRelayPause m_pause;
    // Serialises "listen", every send and every close, so nothing goes out on a closed or newer handle.
    std::mutex m_sendLock;
    // Guarded by the thread object's lock.
    std::vector<std::shared_ptr<CCTSyncServerThread>> m_phones;
    bool m_bPhoneLimitLogged = false;
};
