#pragma once

#include "features/classroom/relay/CVQTCPSocket.h"
#include "runtime/CThreadObject.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>

class vqJson;

// The relay connection and the queue of application messages waiting to go to every connected phone.
// The queue keeps at most kMaxQueued messages through a lesson without phones: beyond that the oldest
// is dropped.
class CCTSyncBaseThread : public CThreadObject {
public:
    static constexpr size_t kMaxQueued = 1000;

    // Any thread. The message gets "cmd"; the payload goes as "extdata" and "_extdata" (Base64).
    virtual bool SendCmdJson(int code, vqJson& message, const uint8_t* payload, size_t length);
    // Any thread. Queues a copy; false while the relay is not connected.
    virtual bool SendMsg(const vqJson& message, const uint8_t* payload, size_t length);
    virtual bool SendCmdValue(int code, const char* name, int value);
    virtual bool SendCmd(int code);
    // Sends the oldest queued message; true with nothing to send.
    virtual bool SendOne() { return true; }
    bool SendViewClosed() { return SendCmd(11); }
    bool PostMessage(int code, vqJson& message) { return SendCmdJson(code, message, nullptr, 0); }

    bool IsConnected() const { return m_bConnected.load(); }

protected:
    // Under the lock: the oldest queued message, null when none.
    std::unique_ptr<vqJson> TakeOutgoing();
    bool HasOutgoing();
    // First in the queue, ahead of what waited for a phone (a phone's login).
    bool SendFirst(const vqJson& message);
    // A message joined the queue; called without the lock.
    virtual void OnQueued() {}

    CVQTCPSocket m_connection;
    std::atomic<bool> m_bConnected{false};

private:
    bool Queue(const vqJson& message, bool first);

    std::deque<std::unique_ptr<vqJson>> m_outgoing;
    bool m_bDropLogged = false;
};
