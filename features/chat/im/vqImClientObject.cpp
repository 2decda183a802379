/*
 * Drives the link to the chat server from update(): wait out a pause, connect, log in, then
 * exchange frames. The state runs from kIdle through kConnecting, kConnected and kLoginSent to
 * kLoggedIn. Network events and answers record trouble in m_nFault, and the next checkState acts
 * on it, mostly by closing and backing off. Received bytes pass through receive and dispatch, and
 * commands end at the listener. Handlers may call close() in the middle of a poll, so the
 * manager's destruction is put off until the poll has returned.
 */
#include "features/chat/im/vqImClientObject.h"

#include "app/public/vqAppSession.h"
#include "app/public/vqAppSettings.h"
#include "app/public/vqShellServices.h"
#include "base/vqFrameBudget.h"
#include "base/vqJson.h"
#include "runtime/vqTextTables.h"

#include <strings.h>

#include <algorithm>
#include <ctime>
#include <utility>

namespace {

// Login answers; the fault names of the class are close to these, so they keep the "result" in theirs.
constexpr int kResultTokenRejected = 10101;
constexpr int kResultAccountLocked = 10105;
constexpr int kResultRefused = 10000;
constexpr int kMaxBackOffSteps = 5;

int64_t systemSeconds() {
    return static_cast<int64_t>(std::time(nullptr));
}

}  // namespace

// Leaves login untouched and answers false when no user is logged in. The device token is not
// filled here.
bool vqImLogin::FromApp(vqImLogin* login) {
    CUserLoginInfo* user = vqApp::IsLoggedIn() ? vqApp::GetLoginUserInfo() : nullptr;
    if (!user)
        return false;
    login->token = user->m_strLoginToken;
    login->deviceId = vqApp::GetDeviceKind();
    login->deviceName = vqApp::GetDeviceName();
    login->version = vqApp::GetClientVersion();
    return true;
}

vqImClientObject::vqImClientObject(LoginSource loginSource)
    : m_loginSource(std::move(loginSource)), m_now(systemSeconds) {
    m_lastPoll = m_lastSend = m_lastReceive = now();
}

vqImClientObject::~vqImClientObject() {
    // The listener goes first: close() reports "IM.Close" on a logged-in link, and nobody should
    // be called from an object being destroyed.
    setListener(nullptr, nullptr);
    close();
}

void vqImClientObject::setListener(cocos2d::CCObject* target, Callback callback) {
    // Retained before the old one is released, so setting the same target again cannot drop its
    // last reference.
    if (target)
        target->retain();
    if (m_listener)
        m_listener->release();
    m_listener = target;
    m_callback = callback;
}

bool vqImClientObject::setServer(const std::string& host, int port) {
    close();
    // m_configuredHost stays as the host that onDiscovery checks against. The new link is made by
    // a later update.
    m_host = m_configuredHost = host;
    m_nPort = port;
    m_lastPoll = now();
    return true;
}

void vqImClientObject::update(float dt) {
    if (!checkState())
        return;
    if (m_fDelay > 0) {
        m_fDelay -= dt;
        if (m_fDelay > 0) {
            // No poll runs during the pause and connect() does not reset this clock, so it is
            // moved on here.
            m_lastPoll = now();
            return;
        }
    }
    vqImLogin login;
    // Asked again on each update that gets here, so the link closes as soon as the source has no
    // login to give.
    if (!m_loginSource(&login)) {
        if (m_manager)
            close();
        return;
    }
    if (!m_manager && !m_host.empty())
        connect();
    if (m_manager) {
        // The handlers may close the link or let the last other holder go: keep alive through the poll.
        retain();
        // From here on close() parks the manager in m_dying instead of deleting it under its own
        // Poll.
        m_bPolling = true;
        // Frames left by the budget go first. The flag is cleared beforehand because receive()
        // returns at once while it is set.
        if (std::exchange(m_bInputWaiting, false) && m_connection)
            receive(*m_connection);
        // A listener may have closed the link while the waiting frames were handed on.
        if (m_manager)
            m_manager->Poll(m_nPollWaitMs);
        m_bPolling = false;
        // Frees a manager parked by close(). The release comes last, as it may delete this object.
        m_dying.reset();
        release();
    }
}

// The order matters: timeouts become faults, the fault is acted on, and only then is a surviving
// link pinged or logged in. False ends the update.
bool vqImClientObject::checkState() {
    // After a long gap between polls the other clocks are stale too, so the link is dropped
    // without a pause.
    if (m_nLinkState != kIdle && now() - m_lastPoll > kStallSeconds) {
        close();
        return false;
    }
    if (m_nLinkState == kConnecting && m_nFault == kNoFault && now() - m_connectStart > kConnectSeconds)
        m_nFault = kConnectFailed;
    if (m_nFault == kNoFault && answerOverdue())
        m_nFault = kNoAnswer;
    reactToFault();
    if (m_nLinkState == kLoggedIn && now() - m_lastSend > kPingAfterSeconds) {
        vqIMCmdInfo ping;
        ping.build("Ping", nullptr);
        // Keeps the time of the first unanswered ping, so later pings cannot push the timeout
        // back.
        if (sendCmd(&ping) && m_pingSent == 0)
            m_pingSent = now();
    }
    if (m_nLinkState == kConnected)
        sendLogin();
    return true;
}

// Any byte from the peer answers the ping; a begun frame waits only while bytes keep coming. Whole frames
// held back by the receive budget are not waiting for the peer.
bool vqImClientObject::answerOverdue() const {
    if (m_pingSent != 0 && now() - m_pingSent > kAnswerSeconds)
        return true;
    return m_connection != nullptr && !m_bInputWaiting && !m_connection->Input().empty() &&
           now() - m_lastReceive > kAnswerSeconds;
}

void vqImClientObject::reactToFault() {
    switch (m_nFault) {
        case kConnectFailed:
        case kPeerClosed:
        case kLoginUnbuilt:
        // The bytes after a broken frame cannot be read: start a new connection as after a bad answer.
        case kBadFrame:
        case kBadLoginAnswer:
        case kServerMoved:
        case kServiceError:
        case kNoAnswer:
            // Closing comes first because it zeroes m_fDelay, which backOff() then sets.
            close();
            backOff();
            break;
        // No pause here: update() can connect again in the same call.
        case kSendRefused:
            close();
            break;
        // Refused, rejected or locked logins land here, so they cause no reconnect. The fault
        // stays set, and a later close by the peer does not replace it.
        default:
            break;
    }
}

// A login sets m_nAttempt to 1, so the faults after it wait 2, 4, 6, 8 and then 10 seconds each
// time.
void vqImClientObject::backOff() {
    const int steps = std::min(m_nAttempt, kMaxBackOffSteps);
    ++m_nAttempt;
    m_fDelay = 2.0f * static_cast<float>(steps);
}

void vqImClientObject::connect() {
    m_manager = std::make_unique<vqNetManager>();
    if (m_wake)
        m_manager->SetWaker(m_wake);
    m_nLinkState = kConnecting;
    m_connectStart = now();
    const std::string address = "tcp://" + m_host + ":" + std::to_string(m_nPort);
    m_connection = m_manager->Connect(address, [this](vqNetConnection& connection, vqNetManager::Event event,
                                                      int status) { onNetEvent(connection, event, status); });
    // m_manager stays set, so update() does not connect again before checkState has handled the
    // fault.
    if (!m_connection)
        m_nFault = kConnectFailed;
}

void vqImClientObject::sendLogin() {
    vqImLogin login;
    // Without a token the state stays kConnected, and checkState tries again on the next update.
    if (!m_loginSource(&login) || login.token.empty())
        return;
    vqJson body;
    body.setStdString("token", login.token);
    body.setInt("device_id", login.deviceId);
    body.setStdString("device_name", login.deviceName);
    body.setStdString("device_token", login.deviceToken);
    body.setInt("version", login.version);
    vqIMCmdInfo cmd;
    if (cmd.build("User.Login", &body) <= 0) {
        m_nFault = kLoginUnbuilt;
        return;
    }
    // Set before sending, since sendCmd refuses everything in an earlier state.
    m_nLinkState = kLoginSent;
    sendCmd(&cmd);
}

bool vqImClientObject::sendCmd(vqIMCmdInfo* cmd) {
    // Nothing goes out before the login, and only the login until it is answered. These two
    // refusals set no fault, unlike the one at the end.
    if (m_nLinkState < kLoginSent)
        return false;
    if (m_nLinkState == kLoginSent && !cmd->is("User.Login"))
        return false;
    if (m_manager && m_connection && m_connection->OutputSize() < kMaxOutput && cmd->length() > 0) {
        m_connection->Append(cmd->frame(), static_cast<size_t>(cmd->length()));
        // Inside a poll the manager looks at its output when the poll ends.
        if (!m_bPolling)
            m_manager->OutputAdded();
        m_lastSend = now();
        return true;
    }
    m_nFault = kSendRefused;
    return false;
}

void vqImClientObject::close() {
    // Inside a poll the manager is still running: it goes once the poll returns.
    if (m_bPolling)
        m_dying = std::move(m_manager);
    else
        m_manager.reset();
    m_connection = nullptr;
    m_bInputWaiting = false;
    // Noted before the state is reset. The listener is told last, when the link is already idle,
    // and only if it had been logged in.
    const bool wasLoggedIn = m_nLinkState > kLoginSent;
    m_lastPoll = m_lastSend = m_lastReceive = now();
    m_pingSent = 0;
    m_fDelay = 0;
    m_nFault = kNoFault;
    m_nLinkState = kIdle;
    if (wasLoggedIn) {
        vqIMCmdInfo closed;
        closed.build("IM.Close", nullptr);
        onCommand(&closed);
    }
}

void vqImClientObject::onNetEvent(vqNetConnection& connection, vqNetManager::Event event, int status) {
    switch (event) {
        case vqNetManager::Event::Poll:
            m_lastPoll = now();
            break;
        case vqNetManager::Event::Connect:
            if (status != 0) {
                m_nFault = kConnectFailed;
            } else {
                m_nLinkState = kConnected;
                sendLogin();
            }
            break;
        case vqNetManager::Event::Receive:
            // A nonzero status counts as data from the peer, which also answers an open ping.
            if (status != 0) {
                m_lastReceive = now();
                m_pingSent = 0;
                receive(connection);
            }
            break;
        case vqNetManager::Event::Close:
            // An earlier fault is the real cause, so the close that follows it does not overwrite
            // it.
            if (m_nFault == kNoFault)
                m_nFault = kPeerClosed;
            break;
    }
}

void vqImClientObject::receive(vqNetConnection& connection) {
    // What arrives while earlier frames still wait joins them, for the next update.
    if (m_bInputWaiting)
        return;
    vqFrameBudget budget(kReceiveBudgetMicros, m_receiveClock, kFramesAlways);
    // A frame is dispatched only while this connection is the one in use and not broken.
    while (m_connection == &connection && m_nFault != kBadFrame) {
        vqIMCmdInfo cmd;
        const int length = cmd.parse(connection.Input().data(), connection.Input().size());
        if (length == 0)
            return;
        if (length < 0) {
            m_nFault = kBadFrame;
            return;
        }
        // The frame has not been consumed, so it stays in the input and is parsed again by the
        // next update.
        if (!budget.Allows()) {
            m_bInputWaiting = true;
            if (m_wake)
                m_wake();
            return;
        }
        // cmd holds its own copy, so the bytes can go first. After dispatch the loop checks
        // m_connection before touching the connection again.
        connection.Consume(static_cast<size_t>(length));
        dispatch(&cmd);
    }
}

// A login answer is taken in any state, so that an unexpected one becomes a fault. Before login
// only the discovery answer passes besides it; the rest is dropped.
void vqImClientObject::dispatch(vqIMCmdInfo* cmd) {
    if (cmd->is("User.LoginAckS"))
        onLoginAnswer(cmd);
    else if (m_nLinkState == kLoggedIn)
        onCommand(cmd);
    else if (cmd->is("Discovery.QueryServerAckS"))
        onDiscovery(cmd);
}

void vqImClientObject::onLoginAnswer(vqIMCmdInfo* cmd) {
    vqJson answer;
    if (m_nLinkState != kLoginSent || !answer.parse(cmd->json())) {
        m_nFault = kBadLoginAnswer;
        return;
    }
    switch (answer.getInt("result", -1)) {
        case 0:
            m_nLinkState = kLoggedIn;
            m_lastSend = now();
            m_nAttempt = 1;
            onCommand(cmd);
            break;
        case kResultRefused:
            m_nFault = kLoginRefused;
            break;
        case kResultTokenRejected:
            m_nFault = kTokenRejected;
            GetShellServices().PostImNotice("Net.Close", GetMsgString("@error_invalidtoken", ""));
            break;
        case kResultAccountLocked:
            m_nFault = kLoginLocked;
            break;
        default:
            break;
    }
}

// The login token may only go to the configured server, so a move to another host is not followed.
void vqImClientObject::onDiscovery(vqIMCmdInfo* cmd) {
    // Set in advance for the early returns below; only an answer that passes all checks turns it
    // into kServerMoved, which reconnects to the new port.
    m_nFault = kBadLoginAnswer;
    vqJson reply;
    if (!reply.parse(cmd->json()) || reply.getInt("result", -1) != 0)
        return;
    const std::string host = reply.getString("host", "");
    const int port = reply.getInt("port", 0);
    if (strcasecmp(host.c_str(), m_configuredHost.c_str()) != 0 || port <= 0 || port > 65535)
        return;
    m_host = host;
    m_nPort = port;
    m_nFault = kServerMoved;
}

// "Net.Close" goes to the shell only, "User.Tips" to the shell and the listener, all others to the
// listener alone.
void vqImClientObject::onCommand(vqIMCmdInfo* cmd) {
    if (cmd->is("Net.Close")) {
        onNetClose(cmd);
        return;
    }
    if (cmd->is("User.Tips"))
        onUserTips(cmd);
    tellListener(cmd);
}

void vqImClientObject::onNetClose(vqIMCmdInfo* cmd) {
    vqJson body;
    const char* desc = body.parse(cmd->json()) ? body.getString("desc", "") : "";
    GetShellServices().PostImNotice("Net.Close", desc);
}

void vqImClientObject::onUserTips(vqIMCmdInfo* cmd) {
    vqJson body;
    const char* msg = body.parse(cmd->json()) ? body.getString("msg", "") : "";
    GetShellServices().PostImNotice("User.Tips", msg);
}

void vqImClientObject::tellListener(vqIMCmdInfo* cmd) {
    // A listener held only by our own reference has been let go by everyone else, so it is no
    // longer called.
    if (m_listener && m_callback && !m_listener->isSingleReference())
        (m_listener->*m_callback)(cmd);
}
