#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

class CCTListenThread;
class vqJson;

// One connected phone: its thread empties the listen thread's outgoing queue and turns the phone's
// envelopes into results on the UI thread. A message that opens a phone screen first asks the screen on
// show to close and waits until it has gone. Its incoming queue keeps at most kMaxQueued envelopes.
//
// The listen thread owns it and joins it before the listen thread itself goes.
class CCTSyncServerThread {
public:
    static constexpr size_t kMaxQueued = 1000;

    CCTSyncServerThread(CCTListenThread& owner, std::string clientId);
    ~CCTSyncServerThread();
    CCTSyncServerThread(const CCTSyncServerThread&) = delete;
    CCTSyncServerThread& operator=(const CCTSyncServerThread&) = delete;

    // Queues the login message and starts the thread; false when it did not start.
    bool Login();
    void PushEnvelope(vqJson& envelope);
    // As the phone's "cclose" would.
    void RequestEnd();
    // Something waits in the listen thread's outgoing queue.
    void WakeForSend();
    void Join();

    bool HasEnded() const { return m_bEnded.load(); }
    const std::string& GetClientId() const { return m_strClientId; }

    // Codes whose screens replace a phone screen on show.
    static bool OpensPhoneScreen(int code);

private:
    void Run();
    // The next envelope, or null when the thread should look at the outgoing queue or end.
    std::unique_ptr<vqJson> WaitForEnvelope();
    // False when the thread must end.
    bool Deliver(vqJson& envelope);
    bool ShouldEnd() const { return m_bEndRequested.load(); }

    CCTListenThread& m_owner;
    const std::string m_strClientId;
    std::mutex m_lock;
    std::condition_variable m_wake;
    std::deque<std::unique_ptr<vqJson>> m_incoming;
    bool m_bSendPending = false;
    bool m_bDropLogged = false;
    std::atomic<bool> m_bEndRequested{false};
    std::atomic<bool> m_bEnded{false};
    std::thread m_thread;
};
