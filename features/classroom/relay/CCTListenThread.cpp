/*
 * Runs the reading side of the relay link: the loop in Run connects, reads one envelope at a time
 * and hands it to the phone thread whose id it carries. Messages to the phones go the other way:
 * they wait in the base class's queue until a phone thread sends one through SendOne. m_sendLock
 * covers connecting, sending and closing, while the thread object's lock covers the phone list and
 * the class id. Where both are needed m_sendLock is taken first, and phone threads are joined with
 * neither held.
 */
#include "features/classroom/relay/CCTListenThread.h"

#include "base/vqJson.h"
#include "engine/core/CCCommon.h"
#include "features/classroom/relay/CCTSyncServerThread.h"

#include <algorithm>

using cocos2d::CCLog;

namespace {

constexpr int kLoginCode = 1;
constexpr int kPhoneVersion = 9;
constexpr int kPhoneMinVersion = 6;

}  // namespace

// The new object belongs to the autorelease pool, so a caller that keeps it must retain it.
CCTListenThread* CCTListenThread::create(const vqRelayLogin& login) {
    auto* thread = new CCTListenThread(login);
    thread->autorelease();
    return thread;
}

CCTListenThread::CCTListenThread(const vqRelayLogin& login) : m_login(login) {}

CCTListenThread::~CCTListenThread() {
    // Shutdown comes first so that a blocked read fails instead of holding up the join.
    // ClearResults comes last, because phone threads ended by CloseConnection still post a final
    // result.
    m_connection.Shutdown();
    JoinThread();
    CloseConnection();
    ClearResults();
}

void CCTListenThread::SetClassId(int classId) {
    CAutoLock lock(*this);
    m_login.classId = classId;
}

bool CCTListenThread::Stop() {
    // Read before the base call, which may change the answer. Shutdown leaves closing to the
    // reader, whose failed read leads it to CloseConnection.
    bool running = IsRunning();
    bool ended = CThreadObject::Stop();
    if (running && !ended)
        m_connection.Shutdown();
    return ended;
}

void CCTListenThread::Pause(int ms) {
    if (m_pause)
        m_pause(ms);
    else
        WaitForWork(ms);
}

void CCTListenThread::PostPhoneResult(int code, void* data) {
    // The caller gives up ownership of data here, and kDeleteData marks it for deletion.
    // kCloseScreen carries no data and so gets no flag.
    PostResult(code, data, nullptr, data ? kDeleteData : 0);
}

bool CCTListenThread::Connect() {
    // Held until "listen" has gone out, so that no phone message can precede it on a new
    // connection.
    std::lock_guard<std::mutex> send(m_sendLock);
    if (!m_connection.Create(m_login.host, m_login.port, m_login.userId))
        return false;
    if (!m_connection.Listen()) {
        m_connection.Close();
        return false;
    }
    m_connection.SetKeepAlive();
    m_connection.UseConnectedTimeouts();
    // Set only after "listen" succeeded; until then SendMsg refuses messages.
    m_bConnected = true;
    return true;
}

void CCTListenThread::Run() {
    while (!IsStopRequested()) {
        if (!m_connection.IsOpen()) {
            if (!Connect()) {
                CCLog("++++ CCTListenThread::Run fail to connect server!!");
                Pause(kConnectRetryMs);
            }
            continue;
        }
        std::string command;
        vqJson envelope;
        if (!m_connection.RecvCmd(command, envelope)) {
            CCLog("++++ VQScoket::RecvMsg fail");
            // A malformed frame costs the connection just like a closed one, since the start of
            // the next frame is then unknown.
            CloseConnection();
            if (!IsStopRequested())
                Pause(kRebuildMs);
            continue;
        }
        // Done before the envelope is handled, so that ended phones do not count towards
        // kMaxPhones when a new one connects.
        ReapEndedPhones();
        OnEnvelope(command, envelope);
    }
    CloseConnection();
}

void CCTListenThread::CloseConnection() {
    std::vector<std::shared_ptr<CCTSyncServerThread>> phones;
    {
        std::lock_guard<std::mutex> send(m_sendLock);
        if (m_connection.IsOpen())
            CCLog("++++ CVQTCPSocket::Close");
        m_bConnected = false;
        m_connection.Close();
        CAutoLock lock(*this);
        // The list is emptied under the lock but joined outside it: a phone thread inside SendOne
        // needs both locks to finish.
        phones.swap(m_phones);
    }
    // All phones are asked to end before the first join, so they wind down side by side.
    for (const auto& phone : phones)
        phone->RequestEnd();
    for (const auto& phone : phones)
        phone->Join();
}

void CCTListenThread::OnEnvelope(const std::string& command, vqJson& envelope) {
    // "msg" names its phone in "sender", the other two in "client_id". Other commands are ignored.
    if (command == "connected") {
        OnPhoneConnected(envelope.getString("client_id", ""));
    } else if (command == "msg") {
        ForwardToPhone(envelope.getString("sender", ""), envelope);
    } else if (command == "cclose") {
        ForwardToPhone(envelope.getString("client_id", ""), envelope);
    }
}

void CCTListenThread::OnPhoneConnected(const std::string& clientId) {
    if (clientId.empty())
        return;
    std::shared_ptr<CCTSyncServerThread> earlier;
    auto phone = std::make_shared<CCTSyncServerThread>(*this, clientId);
    {
        CAutoLock lock(*this);
        auto same = std::find_if(m_phones.begin(), m_phones.end(),
                                 [&](const auto& known) { return known->GetClientId() == clientId; });
        if (same != m_phones.end()) {
            // A phone that connects again replaces its earlier thread. It leaves the list before
            // the count is checked, so with 32 phones a reconnect finds 31 and is accepted.
            earlier = *same;
            m_phones.erase(same);
        }
        if (clientId.size() > kMaxClientId || m_phones.size() >= kMaxPhones) {
            if (!m_bPhoneLimitLogged)
                CCLog("phone refused: at most %zu phones with ids of %zu bytes", kMaxPhones, kMaxClientId);
            m_bPhoneLimitLogged = true;
            phone.reset();
        } else {
            // Listed before Login, because SendOne addresses the phones that are in the list when
            // it sends.
            m_phones.push_back(phone);
        }
    }
    // Joined before the new thread starts, so the old kPhoneGone is posted ahead of the new
    // kPhoneConnected for the same id.
    if (earlier) {
        earlier->RequestEnd();
        earlier->Join();
    }
    if (phone && !phone->Login()) {
        CCLog("++++ CCTSyncBaseThread::DoLogout");
        {
            CAutoLock lock(*this);
            m_phones.erase(std::remove(m_phones.begin(), m_phones.end(), phone), m_phones.end());
        }
        // Makes the next read fail, upon which Run rebuilds the connection.
        m_connection.Shutdown();
    }
}

void CCTListenThread::ForwardToPhone(const std::string& clientId, vqJson& envelope) {
    if (clientId.empty())
        return;
    for (const auto& phone : SnapshotPhones())
        if (phone->GetClientId() == clientId)
            phone->PushEnvelope(envelope);
}

std::vector<std::shared_ptr<CCTSyncServerThread>> CCTListenThread::SnapshotPhones() {
    // The copied pointers keep each phone alive and let callers use it without the lock, even if
    // it leaves the list meanwhile.
    CAutoLock lock(*this);
    return m_phones;
}

void CCTListenThread::ReapEndedPhones() {
    std::vector<std::shared_ptr<CCTSyncServerThread>> ended;
    {
        CAutoLock lock(*this);
        // Moves the live phones to the front, so the ended ones form the tail that is taken out.
        auto live = std::partition(m_phones.begin(), m_phones.end(),
                                   [](const auto& phone) { return !phone->HasEnded(); });
        ended.assign(live, m_phones.end());
        m_phones.erase(live, m_phones.end());
    }
    for (const auto& phone : ended)
        phone->Join();
}

bool CCTListenThread::QueueLogin() {
    vqJson message;
    message.setInt("cmd", kLoginCode);
    message.setInt("ver", kPhoneVersion);
    message.setInt("min_ver", kPhoneMinVersion);
    {
        CAutoLock lock(*this);
        message.setInt("user", m_login.userId);
        message.setInt("class", m_login.classId);
        message.setInt("screen_w", m_login.screenWidth);
        message.setInt("screen_h", m_login.screenHeight);
    }
    // The message is not tied to one phone: SendOne sends it to every phone that is listed and has
    // not ended.
    return SendFirst(message);
}

void CCTListenThread::OnQueued() {
    for (const auto& phone : SnapshotPhones())
        phone->WakeForSend();
}

bool CCTListenThread::SendOne() {
    // Taking and sending under one lock keeps the queue's order on the wire although several phone
    // threads send.
    std::lock_guard<std::mutex> send(m_sendLock);
    std::unique_ptr<vqJson> message = TakeOutgoing();
    if (!message)
        return true;
    std::vector<std::string> clientIds;
    for (const auto& phone : SnapshotPhones())
        if (!phone->HasEnded())
            clientIds.push_back(phone->GetClientId());
    std::string text;
    if (!message->toString(&text) || !m_connection.FitsFrame(text, clientIds)) {
        CCLog("phone message of %zu bytes dropped: too large for a frame", text.size());
        // The connection is still good, so the phone thread carries on with the next message.
        return true;
    }
    if (m_connection.SendToClients(text, clientIds))
        return true;
    // A relay that takes no more bytes is as broken as one that closed: the reader rebuilds.
    m_connection.Shutdown();
    // Ends the calling phone thread's loop. The message has already left the queue and is not sent
    // again.
    return false;
}
