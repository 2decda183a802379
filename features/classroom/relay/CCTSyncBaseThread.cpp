/*
 * Collects the messages for the phones in one queue, filled from any thread and emptied by whoever
 * calls TakeOutgoing. The send calls end in Queue, which stores a clone under the thread object's
 * lock and then calls OnQueued so that a derived class can wake a sender. Only SendMsg checks for
 * a connection; SendFirst queues without that check.
 */
#include "features/classroom/relay/CCTSyncBaseThread.h"

#include "base/vqBase64.h"
#include "base/vqJson.h"
#include "engine/core/CCCommon.h"

#include <cstdlib>

using cocos2d::CCLog;

bool CCTSyncBaseThread::SendCmdJson(int code, vqJson& message, const uint8_t* payload, size_t length) {
    // Writes into the caller's own message, replacing an earlier "cmd".
    message.setInt("cmd", code);
    return SendMsg(message, payload, length);
}

bool CCTSyncBaseThread::SendMsg(const vqJson& message, const uint8_t* payload, size_t length) {
    CCLog("++++ CCTSyncBaseThread::SendMsg");
    if (!m_bConnected.load())
        return false;
    // The limit applies to the raw bytes. Base64 adds a third, so 400000 bytes pass here but
    // become 533336 characters, which FitsFrame later refuses.
    if (!payload || length == 0 || length > CVQTCPSocket::kMaxSendText)
        return Queue(message, false);
    std::unique_ptr<vqJson> copy(message.clone());
    int size = static_cast<int>(length);
    char* encoded = vq_base64_encode(payload, &size);
    if (copy && encoded) {
        // "extdata" holds the length before encoding. If encoding fails, the message goes without
        // both fields.
        copy->setInt("extdata", static_cast<int>(length));
        copy->setString("_extdata", encoded);
    }
    std::free(encoded);
    return copy && Queue(*copy, false);
}

bool CCTSyncBaseThread::SendCmdValue(int code, const char* name, int value) {
    vqJson message;
    message.setInt(name, value);
    return SendCmdJson(code, message, nullptr, 0);
}

bool CCTSyncBaseThread::SendCmd(int code) {
    vqJson message;
    return SendCmdJson(code, message, nullptr, 0);
}

bool CCTSyncBaseThread::SendFirst(const vqJson& message) {
    return Queue(message, true);
}

bool CCTSyncBaseThread::Queue(const vqJson& message, bool first) {
    std::unique_ptr<vqJson> copy(message.clone());
    if (!copy)
        return false;
    {
        CAutoLock lock(*this);
        if (m_outgoing.size() >= kMaxQueued) {
            m_outgoing.pop_front();
            if (!m_bDropLogged)
                CCLog("phone messages dropped: more than %zu wait for a phone", kMaxQueued);
            m_bDropLogged = true;
        }
        if (first)
            m_outgoing.push_front(std::move(copy));
        else
            m_outgoing.push_back(std::move(copy));
    }
    // Called after the lock is released, because CCTListenThread's override takes it again and
    // also each phone's own lock.
    OnQueued();
    return true;
}

std::unique_ptr<vqJson> CCTSyncBaseThread::TakeOutgoing() {
    CAutoLock lock(*this);
    // Another phone thread may have taken the last message since HasOutgoing said yes, so null is
    // an ordinary result.
    if (m_outgoing.empty())
        return nullptr;
    std::unique_ptr<vqJson> message = std::move(m_outgoing.front());
    m_outgoing.pop_front();
    return message;
}

bool CCTSyncBaseThread::HasOutgoing() {
    CAutoLock lock(*this);
    return !m_outgoing.empty();
}
