/*
 * Runs one thread per phone, which first sends what waits in the owner's shared queue and then
 * handles the envelopes the listen thread pushed. Between the two it sleeps on m_wake until an
 * envelope, a pending send or an end request arrives. Its results start with kPhoneConnected and
 * finish with kPhoneGone, with the phone's messages in between.
 */
#include "features/classroom/relay/CCTSyncServerThread.h"

#include "base/vqJson.h"
#include "engine/core/CCCommon.h"
#include "features/classroom/relay/CCTListenThread.h"
#include "features/classroom/relay/vqPhoneMessage.h"
#include "features/classroom/relay/vqPhoneScreenFlag.h"

#include <system_error>

using cocos2d::CCLog;

CCTSyncServerThread::CCTSyncServerThread(CCTListenThread& owner, std::string clientId)
    : m_owner(owner), m_strClientId(std::move(clientId)) {}

CCTSyncServerThread::~CCTSyncServerThread() {
    // Destroying a std::thread that is still joinable would terminate the program.
    RequestEnd();
    Join();
}

bool CCTSyncServerThread::OpensPhoneScreen(int code) {
    // Codes 4 to 8, 16 to 18 and 21; code 9, for example, is delivered without waiting for a
    // screen.
    return (code >= 4 && code <= 8) || (code >= 16 && code <= 18) || code == 21;
}

bool CCTSyncServerThread::Login() {
    // Queued before the thread starts, so that its first pass can find the login waiting.
    if (!m_owner.QueueLogin())
        return false;
    try {
        m_thread = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

void CCTSyncServerThread::PushEnvelope(vqJson& envelope) {
    // The caller keeps its envelope, so the thread gets a clone of its own.
    std::unique_ptr<vqJson> copy(envelope.clone());
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (m_incoming.size() >= kMaxQueued) {
            m_incoming.pop_front();
            if (!m_bDropLogged)
                CCLog("envelopes of phone %s dropped: more than %zu wait", m_strClientId.c_str(), kMaxQueued);
            m_bDropLogged = true;
        }
        m_incoming.push_back(std::move(copy));
    }
    m_wake.notify_all();
}

void CCTSyncServerThread::RequestEnd() {
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // Set under the lock although it is atomic: otherwise the change could fall between the
        // waiter's check and its sleep, and the wake would be lost.
        m_bEndRequested = true;
    }
    m_wake.notify_all();
    // The thread may be waiting for a phone screen to go instead of on m_wake.
    vqPhoneScreenFlag::Wake();
}

void CCTSyncServerThread::WakeForSend() {
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // Remembers a wake that comes while the thread is busy, so its next wait returns at once.
        m_bSendPending = true;
    }
    m_wake.notify_all();
}

void CCTSyncServerThread::Join() {
    if (m_thread.joinable())
        m_thread.join();
}

std::unique_ptr<vqJson> CCTSyncServerThread::WaitForEnvelope() {
    std::unique_lock<std::mutex> lock(m_lock);
    m_wake.wait(lock, [this] { return !m_incoming.empty() || m_bSendPending || ShouldEnd(); });
    m_bSendPending = false;
    // An end request wins over envelopes that still wait; these are not delivered.
    if (m_incoming.empty() || ShouldEnd())
        return nullptr;
    std::unique_ptr<vqJson> envelope = std::move(m_incoming.front());
    m_incoming.pop_front();
    return envelope;
}

bool CCTSyncServerThread::Deliver(vqJson& envelope) {
    std::string command = envelope.getString("cmd", "");
    if (command == "cclose")
        return false;
    if (command != "msg")
        return true;
    auto message = std::make_unique<vqPhoneMessage>();
    if (!ReadPhoneMessage(envelope, message.get())) {
        CCLog("phone %s sent a message that is not JSON", m_strClientId.c_str());
        return true;
    }
    message->clientId = m_strClientId;
    if (OpensPhoneScreen(message->GetCode())) {
        // Posted before the wait, since the wait ends only when the screen has gone or an end or
        // stop is requested.
        if (vqPhoneScreenFlag::IsSet())
            m_owner.PostPhoneResult(CCTListenThread::kCloseScreen, nullptr);
        vqPhoneScreenFlag::WaitUntilClear([this] { return ShouldEnd() || m_owner.IsStopRequested(); });
        if (ShouldEnd())
            return false;
        m_owner.Pause(CCTListenThread::kAfterScreenMs);
    }
    m_owner.PostPhoneResult(CCTListenThread::kPhoneMessage, message.release());
    return true;
}

void CCTSyncServerThread::Run() {
    auto announce = [this](int code) {
        auto phone = std::make_unique<vqPhoneMessage>();
        phone->clientId = m_strClientId;
        m_owner.PostPhoneResult(code, phone.release());
    };
    announce(CCTListenThread::kPhoneConnected);
    while (!ShouldEnd() && !m_owner.IsStopRequested()) {
        if (m_owner.HasOutgoingMessage()) {
            // A failed send has already shut the connection down, so this thread ends and the
            // reader rebuilds.
            if (!m_owner.SendOne())
                break;
            continue;
        }
        std::unique_ptr<vqJson> envelope = WaitForEnvelope();
        if (envelope && !Deliver(*envelope))
            break;
    }
    announce(CCTListenThread::kPhoneGone);
    // Set last, so that a phone reaped by ReapEndedPhones has posted its final result and its join
    // is short.
    m_bEnded = true;
}
