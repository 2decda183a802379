/*
 * Exchanges length-prefixed JSON frames with the relay over one TCP socket. Outgoing objects pass
 * through SendJson to SendText; incoming ones are gathered by ReceiveAll, checked and parsed in
 * RecvJson, and given their command name in RecvCmd. Create or Attach must come before Listen, as
 * they set the id it registers. A failed send or receive may leave a frame half transferred, so
 * the stream cannot be continued after it.
 */
#include "features/classroom/relay/CVQTCPSocket.h"

#include "base/vqJson.h"
#include "engine/core/CCCommon.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sys/time.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

using cocos2d::CCLog;

namespace {

constexpr int kKeepAliveIdleSeconds = 5;
constexpr int kKeepAliveIntervalSeconds = 1;

bool setOption(int handle, int level, int name, int value) {
    return ::setsockopt(handle, level, name, &value, sizeof(value)) == 0;
}

// Shared by SendToClients and FitsFrame, so the size that is checked is that of the text that is
// sent.
void fillSendEnvelope(const std::string& message, const std::vector<std::string>& clientIds,
                      vqJson* envelope) {
    envelope->setString("cmd", "sendtoc");
    // These pointers refer to the strings in clientIds, which must stay unchanged until the array
    // is filled.
    std::vector<const char*> ids;
    ids.reserve(clientIds.size());
    for (const std::string& id : clientIds)
        ids.push_back(id.c_str());
    // With no phones the key is still present, as an empty array.
    if (ids.empty())
        envelope->setEmptyArray("client_ids");
    else
        envelope->addStringVector("client_ids", &ids);
    // The message is JSON text inside a JSON string, so its quotes are escaped and it grows:
    // {"cmd":1} has 9 characters and takes 11 here.
    envelope->setStdString("msg", message);
}

}  // namespace

CVQTCPSocket::~CVQTCPSocket() {
    if (IsOpen()) {
        CCLog("++++ CVQTCPSocket::~CVQTCPSocket");
        Close();
    }
}

std::string CVQTCPSocket::MakeServerId(int userId) {
    char text[64];
    std::snprintf(text, sizeof(text), "server://%s/%d", "classtool", userId);
    return text;
}

std::string CVQTCPSocket::DescribeSend(const std::string& text) {
    // A text of 1024 bytes is logged whole, one of 1025 is not.
    return text.size() <= kLoggedText ? text : std::string("to large");
}

bool CVQTCPSocket::Create(const std::string& host, int port, int userId) {
    m_strServerId = MakeServerId(userId);
    m_strClientId = m_strServerId;
    if (userId != 0) {
        m_socket.SetTimeout(kConnectTimeout);
        if (m_socket.ConnectHost(SOCK_STREAM, host.c_str(), port, IPPROTO_TCP))
            return true;
        // Closes whatever a failed connect left behind, which Run could otherwise take for an open
        // connection.
        m_socket.Close();
    }
    CCLog("++++ CVQTCPSocket::Create %s//%s fail!", m_strClientId.c_str(), m_strServerId.c_str());
    return false;
}

bool CVQTCPSocket::Attach(int handle, int userId) {
    m_strServerId = MakeServerId(userId);
    m_strClientId = m_strServerId;
    return m_socket.Attach(handle);
}

bool CVQTCPSocket::Listen() {
    // The id is empty until Create or Attach has run.
    if (m_strServerId.empty() || m_strServerId != m_strClientId)
        return false;
    vqJson envelope;
    envelope.setString("cmd", "listen");
    envelope.setStdString("server_id", m_strServerId);
    envelope.setStdString("context", m_strServerId);
    return SendJson(envelope);
}

bool CVQTCPSocket::SetKeepAlive() {
    int handle = m_socket.GetHandle();
    // Stops at the first option that fails; those set before it stay in force.
    return handle != -1 && setOption(handle, SOL_SOCKET, SO_KEEPALIVE, 1) &&
           setOption(handle, IPPROTO_TCP, TCP_KEEPIDLE, kKeepAliveIdleSeconds) &&
           setOption(handle, IPPROTO_TCP, TCP_KEEPINTVL, kKeepAliveIntervalSeconds);
}

bool CVQTCPSocket::UseConnectedTimeouts() {
    if (m_socket.SetTimeout(kConnectedReadTimeout) != 0)
        return false;
    // Splits milliseconds into seconds and microseconds: 10000 gives 10 and 0, while 1500 would
    // give 1 and 500000.
    timeval send{kSendTimeoutMs / 1000, (kSendTimeoutMs % 1000) * 1000};
    int handle = m_socket.GetHandle();
    return handle != -1 && ::setsockopt(handle, SOL_SOCKET, SO_SNDTIMEO, &send, sizeof(send)) == 0;
}

bool CVQTCPSocket::SendToClients(const std::string& message, const std::vector<std::string>& clientIds) {
    CCLog("++++ CVQTCPSocket::SendToClients");
    vqJson envelope;
    fillSendEnvelope(message, clientIds, &envelope);
    return SendJson(envelope);
}

bool CVQTCPSocket::FitsFrame(const std::string& message, const std::vector<std::string>& clientIds) {
    vqJson envelope;
    fillSendEnvelope(message, clientIds, &envelope);
    std::string text;
    // Measures the whole envelope, because the ids and the escaping count towards the limit too.
    return envelope.toString(&text) && text.size() <= kMaxSendText;
}

bool CVQTCPSocket::SendJson(const vqJson& object) {
    std::string text;
    if (!object.toString(&text))
        return false;
    CCLog("++++ CVQTCPSocket::SendJson %s\n", DescribeSend(text).c_str());
    return SendText(text);
}

bool CVQTCPSocket::SendText(const std::string& text) {
    if (text.empty() || text.size() > kMaxSendText)
        return false;
    // The length travels in network byte order: 300 bytes are announced as 00 00 01 2C.
    uint32_t length = htonl(static_cast<uint32_t>(text.size()));
    // A partial send counts as a failure, and the text is not sent if its length word failed.
    return m_socket.Send(&length, sizeof(length), 0) == static_cast<int>(sizeof(length)) &&
           m_socket.Send(text.data(), static_cast<int>(text.size()), 0) == static_cast<int>(text.size());
}

bool CVQTCPSocket::ReceiveAll(char* buffer, size_t length) {
    size_t received = 0;
    while (received < length) {
        // TCP may deliver a frame in pieces, so reading goes on from where the last piece ended.
        // Zero means the peer closed; a negative value is an error or a time-out.
        int got = m_socket.Receive(buffer + received, static_cast<int>(length - received), 0);
        if (got <= 0)
            return false;
        received += static_cast<size_t>(got);
    }
    return true;
}

bool CVQTCPSocket::RecvJson(vqJson& out) {
    // The length word may come in pieces like the body.
    unsigned char word[4];
    if (!ReceiveAll(reinterpret_cast<char*>(word), sizeof(word)))
        return false;
    // Rebuilds the big-endian number whatever the byte order of the machine: 00 00 01 2C gives 256
    // + 44 = 300.
    uint32_t length =
        (uint32_t(word[0]) << 24) | (uint32_t(word[1]) << 16) | (uint32_t(word[2]) << 8) | word[3];
    // Checked before the allocation, so a bad length word cannot ask for gigabytes.
    if (length == 0 || length > kMaxReceiveText)
        return false;
    // The extra byte stays zero and terminates the text for strlen and parse.
    auto text = std::make_unique<char[]>(length + 1);
    std::memset(text.get(), 0, length + 1);
    if (!ReceiveAll(text.get(), length))
        return false;
    // A zero byte inside the text makes strlen stop early. Such a frame is refused, as parse would
    // see only its beginning.
    if (std::strlen(text.get()) != length)
        return false;
    out.clear(true);
    return out.parse(text.get());
}

bool CVQTCPSocket::RecvCmd(std::string& command, vqJson& out) {
    if (!RecvJson(out))
        return false;
    // A frame without "cmd" is still a good frame: the command is empty, OnEnvelope ignores it and
    // the connection stays.
    command = out.getString("cmd", "");
    return true;
}

void CVQTCPSocket::Close() {
    m_socket.Close();
}

void CVQTCPSocket::Shutdown() {
    m_socket.Shutdown();
}
