#include "runtime/im/CJsonSocket.h"

#include "base/vqJson.h"
#include "base/vqTcpLiveness.h"
#include "engine/core/CCCommon.h"
#include "runtime/im/CJsonMsg.h"
#include "runtime/im/vqIMLog.h"
#include "runtime/vqAppWorkerServices.h"
#include "runtime/vqTraceRedaction.h"

#include <poll.h>
#include <strings.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <new>
#include <utility>

namespace {

constexpr int kDeviceTokenTries = 10;
constexpr int kDeviceTokenWaitMs = 300;
constexpr int kPausedWaitMs = 300;
constexpr int64_t kCleanupEveryMs = 10000;
constexpr int64_t kSeenIdSeconds = 300;
constexpr int kRefusals[][2] = {{10101, CJsonSocket::kLoginRefused},
                                {10105, CJsonSocket::kLoginLocked},
                                {10106, CJsonSocket::kLoginDenied}};

bool sameText(const std::string& a, const char* b) {
    return strcasecmp(a.c_str(), b) == 0;
}

const char* bodyString(const CJsonMsg* message, const char* key) {
    vqJson* body = message->GetBody();
    return body ? body->getString(key, "") : "";
}

int bodyInt(const CJsonMsg* message, const char* key, int def) {
    vqJson* body = message->GetBody();
    return body ? body->getInt(key, def) : def;
}

}  // namespace

CJsonSocket* CJsonSocket::create(vqIMSession session, std::unique_ptr<vqIMClock> clock) {
    auto* socket = new CJsonSocket(std::move(session), std::move(clock));
    socket->autorelease();
    return socket;
}

CJsonSocket::CJsonSocket(vqIMSession session, std::unique_ptr<vqIMClock> clock)
    : m_session(std::move(session)),
      m_pClock(clock ? std::move(clock) : std::make_unique<vqIMSystemClock>()),
      m_wakeFd(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)),
      m_pPing(new CJsonMsg(CJsonMsg::Kind::Ping)) {
    m_pClock->SetTimeChangeListener([this] { SignalWake(); });
}

CJsonSocket::~CJsonSocket() {
    m_bStopping = true;
    Shutdown();
    SignalWake();
    m_pClock->Wake();
    JoinThread();
    NotifyUnsent();
    {
        CAutoLock lock(*this);
        SaveSeenIds();
    }
    if (m_pLogin)
        m_pLogin->release();
    m_pPing->release();
    if (m_wakeFd != -1)
        ::close(m_wakeFd);
}

bool CJsonSocket::Connect(const char* host, int port, const char* token, int pingSeconds,
                          bool wantDeviceToken) {
    if (IsRunning())
        return false;
    m_host = host ? host : "";
    m_nPort = port;
    m_nSeenIdsPort = port;
    m_token = token ? token : "";
    m_nPingSeconds = std::max(pingSeconds, 1);
    m_bWantDeviceToken = wantDeviceToken;
    m_bStopping = false;
    m_bWorkerEnded = false;
    // Messages a former worker sent without an answer go out again first.
    {
        CAutoLock lock(*this);
        m_sendQueue.insert(m_sendQueue.begin(), m_inFlight.begin(), m_inFlight.end());
    }
    m_inFlight.clear();
    return Start(false);
}

bool CJsonSocket::Send(CJsonMsg* message) {
    if (!message)
        return false;
    message->retain();
    {
        CAutoLock lock(*this);
        m_sendQueue.push_back(message);
    }
    SignalWake();
    return true;
}

void CJsonSocket::Pause() {
    {
        CAutoLock lock(*this);
        SaveSeenIds();
    }
    CThreadObject::Pause();
}

bool CJsonSocket::Stop() {
    m_bStopping = true;
    Shutdown();
    SignalWake();
    m_pClock->Wake();
    if (!CThreadObject::Stop())
        return false;
    NotifyUnsent();
    return true;
}

// Acknowledgements go to their sender and no further; a finished message is only let go here, on the UI
// thread, since it may hold the last reference to its sender.
bool CJsonSocket::OnEvent(int id, void* p1, void* p2) {
    if (id == kDone)
        return true;
    if (id == kAcknowledged) {
        auto* ack = static_cast<CJsonMsg*>(p1);
        ack->Answer(ack);
        return true;
    }
    return CThreadObject::OnEvent(id, p1, p2);
}

void CJsonSocket::DispatchResults(float dt) {
    CThreadObject::DispatchResults(dt);
    if (m_bWorkerEnded.load() && !IsRunning())
        NotifyUnsent();
}

void CJsonSocket::NotifyUnsent() {
    std::deque<CJsonMsg*> unsent;
    {
        CAutoLock lock(*this);
        unsent.swap(m_sendQueue);
    }
    unsent.insert(unsent.begin(), m_inFlight.begin(), m_inFlight.end());
    m_inFlight.clear();
    for (CJsonMsg* message : unsent) {
        message->Answer(nullptr);
        message->release();
    }
}

void CJsonSocket::SignalWake() {
    if (m_wakeFd == -1)
        return;
    uint64_t one = 1;
    [[maybe_unused]] ssize_t written = ::write(m_wakeFd, &one, sizeof(one));
}

void CJsonSocket::Run() {
    Prepare();
    while (!m_bStopping.load() && !IsStopRequested() && !m_bRefused) {
        if (CheckPause()) {
            WaitForWork(kPausedWaitMs);
        } else if (!IsOpen()) {
            ConnectAndLogin();
        } else if (TakeDeviceToken()) {
            Drop("DeviceToken", Delay::Keep);
        } else if (SendQueued()) {
            WaitForTraffic();
        }
    }
    Finish();
}

void CJsonSocket::Prepare() {
    if (m_bWantDeviceToken) {
        for (int i = 0; i < kDeviceTokenTries && !m_bStopping.load(); ++i) {
            if (m_session.deviceTokenSource)
                m_strDeviceToken = m_session.deviceTokenSource();
            if (!m_strDeviceToken.empty())
                break;
            m_pClock->Sleep(kDeviceTokenWaitMs, m_bStopping);
        }
        if (m_strDeviceToken.empty())
            m_strDeviceToken = m_session.fallbackDeviceToken;
    }
    BuildLogin();
    {
        CAutoLock lock(*this);
        LoadSeenIds();
    }
    m_nDelayMs = kFirstDelayMs;
    m_bLoggedIn = false;
    m_bRefused = false;
    if (m_session.writeLog)
        vqIMLog::Open(m_session.rootDir, m_session.userId);
    GetAppWorkerServices().RegisterSocket(this);
}

void CJsonSocket::Finish() {
    if (m_session.writeLog)
        vqIMLog::Close();
    GetAppWorkerServices().UnregisterSocket(this);
    Close();
    m_inbox.Reset();
    m_bWorkerEnded = true;
}

void CJsonSocket::BuildLogin() {
    vqJson body;
    body.setStdString("token", m_token);
    body.setInt("device_id", m_session.deviceId);
    body.setStdString("device_name", m_session.deviceName);
    body.setInt("version", m_session.version);
    if (m_bWantDeviceToken && !m_strDeviceToken.empty())
        body.setStdString("device_token", m_strDeviceToken);
    if (!m_pLogin)
        m_pLogin = new CJsonMsg();
    m_pLogin->Set("User.Login", nullptr, &body, nullptr);
}

// A push token that turns up later needs a new login: the server learns it only there.
bool CJsonSocket::TakeDeviceToken() {
    if (!m_bWantDeviceToken || !m_strDeviceToken.empty() || !m_session.deviceTokenSource)
        return false;
    m_strDeviceToken = m_session.deviceTokenSource();
    if (m_strDeviceToken.empty())
        return false;
    BuildLogin();
    return true;
}

bool CJsonSocket::ConnectAndLogin() {
    if (!ConnectHost(SOCK_STREAM, m_host.c_str(), m_nPort, 0)) {
        vqIMLog::Line("connect fail");
        Close();
        Backoff(Delay::Double);
        return false;
    }
    vqIMLog::Line("connected");
    // A network gone without a close ends the link in about half a minute, not a quarter of an hour.
    vq_watch_tcp_liveness(GetHandle());
    m_inbox.Reset();
    m_bLoggedIn = false;
    if (!SendFrame(m_pLogin)) {
        Drop("login not sent", Delay::Keep);
        return false;
    }
    m_lastCleanupMs = m_lastSendMs;
    return true;
}

// The time is taken before the send: a send is never dated later than the bytes left.
bool CJsonSocket::SendFrame(CJsonMsg* message) {
    const int64_t now = m_pClock->NowMs();
    const std::string& wire = message->ToWire();
    if (CBSDSocket::Send(wire.data(), static_cast<int>(wire.size()), 0) != static_cast<int>(wire.size()))
        return false;
    m_lastSendMs = now;
    return true;
}

// Sends everything queued while logged in; false when the connection was lost doing so.
bool CJsonSocket::SendQueued() {
    while (m_bLoggedIn && !m_bStopping.load()) {
        CJsonMsg* message = nullptr;
        size_t waiting = 0;
        {
            CAutoLock lock(*this);
            if (m_sendQueue.empty())
                return true;
            waiting = m_sendQueue.size();
            message = m_sendQueue.front();
            m_sendQueue.pop_front();
        }
        vqIMLog::Line("listSendMsg: %zu", waiting);
        if (!SendFrame(message)) {
            {
                CAutoLock lock(*this);
                m_sendQueue.push_front(message);
            }
            Drop("send failed", Delay::Keep);
            return false;
        }
        if (!message->GetCbId().empty())
            vqIMLog::Line("WaitAck: %s", message->GetCbId().c_str());
        m_inFlight.push_back(message);
    }
    return !m_bStopping.load();
}

// Waits for bytes, a queued message, a stop or the next ping, whichever comes first; then pings and
// forgets old ids when they are due.
void CJsonSocket::WaitForTraffic() {
    const int64_t now = m_pClock->NowMs();
    const int64_t pingDue = m_lastSendMs + int64_t{m_nPingSeconds} * 1000;
    const int64_t cleanupDue = m_lastCleanupMs + kCleanupEveryMs;
    const int64_t wait = std::clamp<int64_t>(std::min(pingDue, cleanupDue) - now, 0, INT_MAX);
    pollfd fds[2] = {{GetHandle(), POLLIN, 0}, {m_wakeFd, POLLIN, 0}};
    int ready = ::poll(fds, 2, static_cast<int>(wait));
    if (ready < 0 && errno != EINTR) {
        Drop("poll failed", Delay::Keep);
        return;
    }
    if (fds[1].revents & POLLIN) {
        uint64_t count = 0;
        [[maybe_unused]] ssize_t got = ::read(m_wakeFd, &count, sizeof(count));
    }
    if (fds[0].revents != 0 && !ReadFrames())
        return;
    IdleStep();
}

// Reads what has arrived and handles each whole frame; false when the connection was dropped.
bool CJsonSocket::ReadFrames() {
    size_t room = 0;
    char* space = m_inbox.Space(&room);
    int got = Receive(space, static_cast<int>(std::min<size_t>(room, INT_MAX)), MSG_DONTWAIT);
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
        return true;
    if (got <= 0) {
        Drop(got == 0 ? "closed by server" : "receive failed", Delay::Keep);
        return false;
    }
    m_inbox.Commit(static_cast<size_t>(got));
    for (;;) {
        const char* frame = nullptr;
        size_t length = 0;
        vqIMFrameReader::Status status = m_inbox.Next(&frame, &length);
        if (status == vqIMFrameReader::Status::NeedMore)
            return true;
        if (status == vqIMFrameReader::Status::BadLength) {
            vqIMLog::Line("lenRecvMsg: %u", m_inbox.GetBadLength());
            Drop("bad length", Delay::Keep);
            return false;
        }
        auto* message = new CJsonMsg();
        if (!message->FromWire(frame, length)) {
            message->release();
            vqIMLog::Line("FromMsgFail");
            Drop("bad frame", Delay::Keep);
            return false;
        }
        if (!HandleFrame(message))
            return false;
    }
}

// Takes the message's reference; false when the connection was dropped or the worker is to end.
bool CJsonSocket::HandleFrame(CJsonMsg* message) {
    if (sameText(message->GetName(), "Discovery.QueryServerAckS")) {
        HandleRedirect(message);
        return IsOpen();
    }
    if (!m_bLoggedIn)
        return HandleLoginAnswer(message);
    ConfirmDelivered();
    if (sameText(message->GetName(), "Net.Close")) {
        const int result = bodyInt(message, "result", 0);
        vqIMLog::Line("Net.Close: %d", result);
        cocos2d::CCLog("Net.Close: %d, %s", result, vqLogSafe(bodyString(message, "desc")).c_str());
        message->release();
        Drop("Net.Close", Delay::Double);
        return false;
    }
    if (!HandleAck(message))
        HandleMessage(message);
    return true;
}

bool CJsonSocket::HandleLoginAnswer(CJsonMsg* message) {
    const bool isAnswer = message->GetName() == "User.LoginAckS";
    const int result = bodyInt(message, "result", -1);
    message->release();
    if (!isAnswer) {
        Drop("not logged in", Delay::Double);
        return false;
    }
    if (result == 0) {
        m_bLoggedIn = true;
        m_nDelayMs = kFirstDelayMs;
        TouchSeenIds();
        // What was sent without an answer on the last connection goes out again before anything newer.
        CAutoLock lock(*this);
        m_sendQueue.insert(m_sendQueue.begin(), m_inFlight.begin(), m_inFlight.end());
        m_inFlight.clear();
        return true;
    }
    vqIMLog::Line("LoginFail: %d", result);
    for (const auto& refusal : kRefusals) {
        if (refusal[0] == result) {
            PostResult(refusal[1], nullptr, this, 0);
            m_bRefused = true;
            Close();
            return false;
        }
    }
    Drop("login refused", Delay::Double);
    return false;
}

// The login token may only go to a configured server, so a redirection elsewhere is not followed.
void CJsonSocket::HandleRedirect(CJsonMsg* message) {
    std::string host = bodyString(message, "host");
    const int port = bodyInt(message, "port", 0);
    message->release();
    const bool allowed =
        std::any_of(m_session.allowedHosts.begin(), m_session.allowedHosts.end(),
                    [&host](const std::string& known) { return sameText(known, host.c_str()); });
    if (!allowed || port <= 0 || port > 65535) {
        vqIMLog::Line("ChangeServer refused: %s:%d", host.c_str(), port);
        return;
    }
    vqIMLog::Line("ChangeServer: %s:%d", host.c_str(), port);
    m_host = host;
    m_nPort = port;
    Drop("ChangeServer", Delay::Keep);
}

// An acknowledgement of a waiting message goes to its sender. The message leaves the list before the result
// is posted, and its sender's reference moves to the acknowledgement, so that the UI thread lets it go.
bool CJsonSocket::HandleAck(CJsonMsg* message) {
    const std::string& cbId = message->GetCbId();
    if (cbId.empty())
        return false;
    auto sent = std::find_if(m_inFlight.begin(), m_inFlight.end(), [&](CJsonMsg* waiting) {
        return !waiting->GetAckName().empty() &&
               sameText(waiting->GetAckName(), message->GetName().c_str()) &&
               sameText(waiting->GetCbId(), cbId.c_str());
    });
    if (sent == m_inFlight.end()) {
        // A chat acknowledgement nobody waits for is a late repeat, not news.
        if (message->GetName() != "Chat.SpeakAckS")
            return false;
        message->release();
        return true;
    }
    CJsonMsg* original = *sent;
    m_inFlight.erase(sent);
    vqIMLog::Line("%s: %s", message->GetName().c_str(), cbId.c_str());
    if (original->HasCallback()) {
        message->TakeCallback(original);
        PostResult(kAcknowledged, message, this, kReleaseData);
    } else {
        vqIMLog::Line("repeat %s", message->GetName().c_str());
        message->release();
    }
    LetGo(original);
    return true;
}

void CJsonSocket::HandleMessage(CJsonMsg* message) {
    const std::string& cbId = message->GetCbId();
    if (cbId.empty()) {
        PostResult(kNewMessage, message, this, kReleaseData);
        return;
    }
    vqJson ackBody;
    ackBody.setStdString("cb_id", cbId);
    auto* ack = new CJsonMsg();
    ack->Set((message->GetName() + "AckC").c_str(), nullptr, &ackBody, nullptr);
    Send(ack);
    ack->release();
    bool repeat = false;
    {
        CAutoLock lock(*this);
        repeat = !NoteSeenId(cbId);
    }
    if (repeat) {
        vqIMLog::Line("RepeatMsg: %s, %s", message->GetName().c_str(), cbId.c_str());
        message->release();
        return;
    }
    vqIMLog::Line("NewMsg: %s, %s", message->GetName().c_str(), cbId.c_str());
    PostResult(kNewMessage, message, this, kReleaseData);
}

void CJsonSocket::IdleStep() {
    const int64_t now = m_pClock->NowMs();
    if (now - m_lastSendMs >= int64_t{m_nPingSeconds} * 1000) {
        if (!SendFrame(m_pPing)) {
            Drop("ping failed", Delay::Keep);
            return;
        }
        if (m_bLoggedIn)
            ConfirmDelivered();
    }
    if (now - m_lastCleanupMs > kCleanupEveryMs) {
        CAutoLock lock(*this);
        ForgetOldSeenIds();
        m_lastCleanupMs = now;
    }
}

// The line is alive after they went out: messages that wait for no answer are delivered.
void CJsonSocket::ConfirmDelivered() {
    auto delivered = std::stable_partition(m_inFlight.begin(), m_inFlight.end(),
                                           [](CJsonMsg* message) { return !message->GetAckName().empty(); });
    for (auto it = delivered; it != m_inFlight.end(); ++it)
        LetGo(*it);
    m_inFlight.erase(delivered, m_inFlight.end());
}

// A message that holds its sender is let go on the UI thread.
void CJsonSocket::LetGo(CJsonMsg* message) {
    if (message->GetTarget())
        PostResult(kDone, message, this, kReleaseData);
    else
        message->release();
}

void CJsonSocket::Drop(const char* why, Delay delay) {
    vqIMLog::Line("close: %s", why);
    Close();
    m_inbox.Reset();
    m_bLoggedIn = false;
    Backoff(delay);
}

void CJsonSocket::Backoff(Delay delay) {
    m_pClock->Sleep(m_nDelayMs, m_bStopping);
    if (delay == Delay::Double)
        m_nDelayMs = std::min(m_nDelayMs * 2, kMaxDelayMs);
}

std::string CJsonSocket::SeenIdsPath() const {
    return m_session.shareDir + "cbidlist" + std::to_string(m_nSeenIdsPort) + ".json";
}

void CJsonSocket::LoadSeenIds() {
    m_pSeenIds = std::make_unique<vqJson>();
    m_bSeenIdsChanged = false;
    if (!m_session.shareDir.empty())
        m_pSeenIds->loadFromFile(SeenIdsPath().c_str());
}

void CJsonSocket::SaveSeenIds() {
    if (!m_pSeenIds || !m_bSeenIdsChanged || m_session.shareDir.empty())
        return;
    if (m_pSeenIds->getNodeAt(0) && m_pSeenIds->saveToFile(SeenIdsPath().c_str()))
        m_bSeenIdsChanged = false;
}

// True when the id is new; either way it was seen now.
bool CJsonSocket::NoteSeenId(const std::string& cbId) {
    const bool known = m_pSeenIds->findNode(cbId.c_str(), false) != nullptr;
    const int64_t now = NowSeconds();
    if (m_pSeenIds->getInt64(cbId.c_str(), -1) != now) {
        m_pSeenIds->setInt64(cbId.c_str(), now);
        m_bSeenIdsChanged = true;
    }
    return !known;
}

void CJsonSocket::ForgetOldSeenIds() {
    const int64_t now = NowSeconds();
    for (int i = 0; vqJsonNode* node = m_pSeenIds->getNodeAt(i);) {
        const int64_t seen = m_pSeenIds->getInt64(node->key, 0);
        if (seen != 0 && now - seen > kSeenIdSeconds) {
            m_pSeenIds->removeAt(i, true);
            m_bSeenIdsChanged = true;
        } else {
            ++i;
        }
    }
}

void CJsonSocket::TouchSeenIds() {
    CAutoLock lock(*this);
    const int64_t now = NowSeconds();
    for (int i = 0; vqJsonNode* node = m_pSeenIds->getNodeAt(i); ++i)
        m_pSeenIds->setInt64(node->key, now);
    m_bSeenIdsChanged = m_pSeenIds->getNodeAt(0) != nullptr || m_bSeenIdsChanged;
}
