#include "app/shell/CChatRecClient.h"

#include "base/vqByteBuffer.h"
#include "base/vqText.h"
#include "runtime/vqIds.h"

#include <cstdlib>
#include <cstring>

namespace {

void putInt(std::string& out, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

}  // namespace

CChatRecClient::CChatRecClient() : m_strId(MakeRandomId()) {}

CChatRecClient* CChatRecClient::create() {
    auto* record = new CChatRecClient();
    record->autorelease();
    return record;
}

int64_t CChatRecClient::GetTime() const {
    return static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(m_header[1])) << 32) |
                                static_cast<uint32_t>(m_header[0]));
}

void CChatRecClient::SetTime(int64_t seconds) {
    m_header[0] = static_cast<int>(static_cast<uint32_t>(static_cast<uint64_t>(seconds)));
    m_header[1] = static_cast<int>(static_cast<uint32_t>(static_cast<uint64_t>(seconds) >> 32));
}

void CChatRecClient::SetParties(int type, int zone, int from, int to) {
    m_header[2] = type;
    m_header[3] = zone;
    m_header[4] = from;
    m_header[5] = to;
}

void CChatRecClient::SetBody(const char* text) {
    std::free(m_data);
    m_data = nullptr;
    m_dataLength = 0;
    if (!text)
        return;
    const size_t length = std::strlen(text) + 1;
    m_data = std::malloc(length);
    if (!m_data)
        return;
    std::memcpy(m_data, text, length);
    m_dataLength = static_cast<int>(length);
}

bool CChatRecClient::BelongsToOpenChat(int peerId, bool peerIsZone, int ownUserId) const {
    if (peerIsZone)
        return GetZone() == peerId;
    if (GetZone() != 0)
        return false;
    return (GetFrom() == ownUserId ? GetTo() : GetFrom()) == peerId;
}

// After the length and the check value: sequence, id with its zero, the flags' low byte, seven ints and
// the body.
bool CChatRecClient::Write(vqByteBuffer& out) const {
    const int bodyLength = m_data ? m_dataLength : 0;
    std::string tail;
    tail.reserve(m_strId.size() + static_cast<size_t>(bodyLength) + kFixedBytes - 8);
    putInt(tail, static_cast<uint32_t>(m_nSequence));
    tail.append(m_strId.c_str(), m_strId.size() + 1);
    tail.push_back(static_cast<char>(m_nFlags & 0xFF));
    for (int value : m_header)
        putInt(tail, static_cast<uint32_t>(value));
    putInt(tail, static_cast<uint32_t>(bodyLength));
    if (bodyLength > 0)
        tail.append(static_cast<const char*>(m_data), static_cast<size_t>(bodyLength));
    std::string head;
    putInt(head, static_cast<uint32_t>(tail.size()));
    putInt(head, vq_string_hash(tail.data(), static_cast<int>(tail.size())));
    return out.append(head.data(), static_cast<int>(head.size())) &&
           out.append(tail.data(), static_cast<int>(tail.size()));
}
