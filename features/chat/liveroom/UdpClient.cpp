#include "features/chat/liveroom/UdpClient.h"

#include "app/public/vqAppSettings.h"
#include "base/vqJson.h"
#include "features/chat/liveroom/LiveRoomCodePage.h"
#include "runtime/vqTextTables.h"
#include "vendor/liveroom/MessageIdentifiers.h"

#include <chrono>

using namespace vendor::liveroom;

namespace {

int64_t (*g_clock)() = nullptr;

constexpr int kShutdownBudgetMs = 300;
// The timestamp identifier and the eight bytes of its stamp.
constexpr size_t kStampedHeader = 9;

PeerSettings peerSettings() {
    PeerSettings settings;
    settings.pings = true;
    if (vqJson* share = vqApp::GetShareSettings()) {
        settings.pingIntervalMs = share->getInt("liveroom.ping", 5) * 1000;
        settings.timeoutMs = share->getInt("liveroom.timeout", 10) * 1000;
    }
    // Chat messages may be dropped when the room falls behind; notices and other commands never.
    settings.droppable = [](const std::vector<uint8_t>& data) {
        return data.size() > 1 && data[0] == kIdUserPacket && (data[1] == 51 || data[1] == 60);
    };
    return settings;
}

}  // namespace

void SetLiveRoomClock(int64_t (*clock)()) {
    g_clock = clock;
}

int64_t LiveRoomNow() {
    if (g_clock)
        return g_clock();
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

UdpClient::~UdpClient() {
    Disconnect();
}

bool UdpClient::SetServer(const char* host, uint16_t port, const char* password) {
    const std::string newHost = LiveRoomCutUtf8(host ? host : "", 127);
    if (m_bActive && newHost == m_strHost && port == m_nPort)
        return false;
    if (m_bActive)
        Disconnect();
    m_strHost = newHost;
    m_nPort = port;
    m_strPassword = LiveRoomCutUtf8(password ? password : "", 63);
    return true;
}

bool UdpClient::Connect(bool retry) {
    if (m_strHost.size() <= 4) {
        PostNotice(GetMsgString("@lrc_lesson_closed"));
        return true;
    }
    if (retry && m_peer) {
        m_nAttempts += 6;
        m_nAttemptInterval *= 2;
    } else {
        Disconnect();
        m_peer = std::make_unique<Peer>();
        m_peer->setSettings(peerSettings());
        if (!m_peer->startup()) {
            m_peer.reset();
            return false;
        }
        m_nAttempts = 12;
        m_nAttemptInterval = 20;
    }
    Touch();
    switch (m_peer->connect(m_strHost, m_nPort, m_strPassword, m_nAttempts, m_nAttemptInterval)) {
        case ConnectResult::Started:
        case ConnectResult::InProgress:
            m_nState = kConnecting;
            break;
        case ConnectResult::AlreadyConnected:
            m_nState = kConnected;
            break;
        default:
            ClearTouch();
            return false;
    }
    m_bActive = true;
    return true;
}

void UdpClient::Disconnect() {
    // Every wait ends with the connection.
    ClearTouch();
    if (!m_peer)
        return;
    m_bActive = false;
    // The peer's worker says goodbye within the budget and ends on its own.
    m_peer->shutdown(kShutdownBudgetMs);
    m_peer.reset();
    m_nState = kDisconnected;
}

bool UdpClient::CountRetry() {
    ++m_nRetryCount;
    if (m_nRetryCount <= kMaxRetries)
        return true;
    PostNotice(GetMsgString("@lrc_retry_failed"));
    m_bActive = false;
    ClearTouch();
    return false;
}

bool UdpClient::Reconnect(bool resetCount) {
    if (m_bClosed || m_bMustReenter)
        return false;
    if (resetCount)
        m_nRetryCount = 0;
    if (!CountRetry())
        return false;
    return Connect(!resetCount);
}

bool UdpClient::ProcessPacket(ChatPollRecord* record, int* length) {
    if (m_bActive && m_peer) {
        if (auto packet = m_peer->receive()) {
            if (packet->data.empty())
                return true;
            if (packet->data[0] == kIdTimestamp) {
                // A stamped packet is dispatched by the identifier behind its stamp, and read from there.
                if (packet->data.size() < kStampedHeader + 1)
                    return true;
                packet->data.erase(packet->data.begin(), packet->data.begin() + kStampedHeader);
            }
            const uint8_t identifier = packet->data[0];
            if (identifier == kIdUserPacket)
                HandleUserPacket(*packet, record, length);
            else
                Dispatch(identifier, record, length);
            return true;
        }
        if (m_nLastActivity && LiveRoomNow() - m_nLastActivity >= kAnswerWaitSeconds) {
            if (OnTimeout(record, length))
                return false;
        }
    }
    const char* text = nullptr;
    int size = 0;
    if (m_notice.Take(&text, &size)) {
        record->text = text;
        *length = size;
    }
    return false;
}

void UdpClient::Dispatch(uint8_t identifier, ChatPollRecord* record, int* length) {
    switch (identifier) {
        case kIdConnectionRequestAccepted:
            OnConnected();
            break;
        case kIdConnectionAttemptFailed:
        case kIdAlreadyConnected:
        case kIdNoFreeIncomingConnections:
        case kIdConnectionBanned:
        case kIdIncompatibleProtocolVersion:
        case kIdRemoteNewIncomingConnection:
            OnConnectFailed(identifier, record, length);
            break;
        case kIdDisconnectionNotification:
        case kIdConnectionLost:
        case kIdRemoteDisconnectionNotification:
        case kIdRemoteConnectionLost:
            OnDisconnected(identifier, record, length);
            break;
        case kIdInvalidPassword:
            OnInvalidPassword(record, length);
            break;
        default:
            break;
    }
}

void UdpClient::OnConnected() {
    m_bActive = true;
    ClearTouch();
    m_nState = kConnected;
}

void UdpClient::OnDisconnected(uint8_t identifier, ChatPollRecord* record, int* length) {
    if (m_bClosed || m_bMustReenter) {
        Disconnect();
        return;
    }
    // A connection that drops before its client reached its working state counts as one more try.
    if (!CountRetry()) {
        Disconnect();
        return;
    }
    if (Connect(false)) {
        std::string text;
        SetOutputText(FormatMsgString(&text, "@lrc_link_broken", identifier), record, length);
    }
}

void UdpClient::OnConnectFailed(uint8_t identifier, ChatPollRecord* record, int* length) {
    if (identifier == kIdNoFreeIncomingConnections) {
        SetOutputText(GetMsgString("@lrc_room_full"), record, length);
        m_bActive = false;
        ClearTouch();
        return;
    }
    if (m_bClosed || m_bMustReenter || !CountRetry())
        return;
    std::string text;
    if (Connect(true))
        SetOutputText(FormatMsgString(&text, "@lrc_net_slow", static_cast<unsigned>(identifier)), record,
                      length);
}

void UdpClient::OnInvalidPassword(ChatPollRecord* record, int* length) {
    Disconnect();
    SetOutputText(GetMsgString("@lrc_auth_failed"), record, length);
}

bool UdpClient::OnTimeout(ChatPollRecord* record, int* length) {
    if (m_nState != kConnecting)
        return false;
    if (m_bClosed || m_bMustReenter || !CountRetry() || !Connect(true)) {
        ClearTouch();
        return false;
    }
    SetOutputText(GetMsgString("@lrc_connect_timeout"), record, length);
    return true;
}

bool UdpClient::RetryAfresh(const std::string& utf8, ChatPollRecord* record, int* length) {
    if (m_bClosed || m_bMustReenter || !CountRetry() || !Connect(false)) {
        ClearTouch();
        return false;
    }
    SetOutputText(utf8, record, length);
    return true;
}

void UdpClient::Send(const BitStream& stream) {
    if (m_bActive && m_peer)
        m_peer->send(stream);
}

void UdpClient::SendLogin(uint8_t privileged) {
    if (!m_bActive)
        return;
    BitStream stream;
    stream.writeUInt8(kIdUserPacket);
    stream.writeUInt8(1);
    stream.writeUInt8(privileged);
    Send(stream);
    Touch();
}

void UdpClient::SetOutputText(const std::string& utf8, ChatPollRecord* record, int* length) {
    m_strText = LiveRoomCutUtf8(utf8, 4095);
    record->text = m_strText.c_str();
    *length = static_cast<int>(m_strText.size());
}

void UdpClient::PostNotice(const std::string& utf8) {
    m_notice.Post(utf8);
}

std::string UdpClient::Received(const std::string& bytes, size_t maxBytes) {
    return LiveRoomCutUtf8(LiveRoomValidUtf8(bytes), maxBytes);
}
