#include "app/shell/CChatRecClient.h"

#include "base/vqByteBuffer.h"
#include "base/vqJson.h"
#include "base/vqText.h"
#include "runtime/vqIds.h"

#include <strings.h>

#include <cstdlib>
#include <cstring>
#include <iterator>
#include <new>

namespace {

uint32_t getInt(const unsigned char* at) {
    return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 |
           static_cast<uint32_t>(at[2]) << 16 | static_cast<uint32_t>(at[3]) << 24;
}

// A body longer than this is taken as damage, not as a message.
constexpr uint32_t kMaxBodyBytes = 16u * 1024 * 1024;
// What the type test reads of a body.
constexpr int kMaxTypedBody = 64 * 1024;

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
// the body. Written in place behind what the buffer holds, the check value last: a full save writes every
// record, and a string per record for its head and its tail cost more than the bytes.
bool CChatRecClient::Write(vqByteBuffer& out) const {
    const int bodyLength = m_data ? m_dataLength : 0;
    const int start = out.size();
    const int tailSize = 4 + static_cast<int>(m_strId.size()) + 1 + 1 +
                         4 * static_cast<int>(std::size(m_header)) + 4 + bodyLength;
    if (!out.reserve(start + 8 + tailSize))
        return false;
    char fields[8 + 4 * std::size(m_header)];
    auto put = [&fields](size_t at, uint32_t value) {
        for (int i = 0; i < 4; ++i)
            fields[at + static_cast<size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    put(0, static_cast<uint32_t>(tailSize));
    put(4, 0);  // the hash, once the tail is in place
    put(8, static_cast<uint32_t>(m_nSequence));
    const char flags = static_cast<char>(m_nFlags & 0xFF);
    if (!out.append(fields, 12) || !out.append(m_strId.c_str(), static_cast<int>(m_strId.size()) + 1) ||
        !out.append(&flags, 1))
        return false;
    for (size_t i = 0; i < std::size(m_header); ++i)
        put(i * 4, static_cast<uint32_t>(m_header[i]));
    put(4 * std::size(m_header), static_cast<uint32_t>(bodyLength));
    if (!out.append(fields, static_cast<int>(4 * std::size(m_header) + 4)) ||
        (bodyLength > 0 && !out.append(m_data, bodyLength)))
        return false;
    char* record = out.peek() + start;
    const uint32_t hash = vq_string_hash(record + 8, tailSize);
    for (int i = 0; i < 4; ++i)
        record[4 + i] = static_cast<char>((hash >> (8 * i)) & 0xFF);
    return true;
}

void CChatRecClient::GetConversationPeer(int ownUserId, int* peerId, bool* isGroup) const {
    const bool group = GetZone() != 0;
    *isGroup = group;
    *peerId = group ? GetZone() : (GetTo() == ownUserId ? GetFrom() : GetTo());
}

bool CChatRecClient::IsCommand() {
    if (m_nFlags & kCommand)
        return true;
    if (m_nFlags & kNotCommand)
        return false;
    if (!m_data || m_dataLength <= 1 || m_dataLength > kMaxTypedBody)
        return false;
    vqJson body;
    const char* text = static_cast<const char*>(m_data);
    if (!body.parse(std::string(text, strnlen(text, static_cast<size_t>(m_dataLength))).c_str()))
        return false;
    const char* type = body.getString("Type", "");
    if (!*type)
        return false;
    const bool command = strcasecmp(type, "cmd") == 0;
    m_nFlags |= command ? kCommand : kNotCommand;
    return command;
}

CChatRecClient::ReadResult CChatRecClient::Read(const unsigned char* data, size_t left, size_t* used,
                                                CChatRecClient** out) {
    const uint32_t length = getInt(data);
    if (length > left - 8 || length < kFixedBytes - 8)
        return ReadResult::Damaged;
    const unsigned char* tail = data + 8;
    if (getInt(data + 4) != vq_string_hash(reinterpret_cast<const char*>(tail), static_cast<int>(length)))
        return ReadResult::Damaged;
    const void* zero = std::memchr(tail + 4, 0, length - 4);
    if (!zero)
        return ReadResult::Damaged;
    const size_t idLength = static_cast<size_t>(static_cast<const unsigned char*>(zero) - (tail + 4));
    // Sequence, id and its zero, flags, six header words and the body length.
    const size_t fixed = 4 + idLength + 1 + 1 + 6 * 4 + 4;
    if (fixed > length)
        return ReadResult::Damaged;
    const unsigned char* at = tail + 4 + idLength + 1;
    const uint32_t bodyLength = getInt(at + 1 + 24);
    if (bodyLength > kMaxBodyBytes || fixed + bodyLength != length)
        return ReadResult::Damaged;
    auto* record = new (std::nothrow) CChatRecClient();
    if (!record)
        return ReadResult::OutOfMemory;
    record->m_nSequence = static_cast<int>(getInt(tail));
    record->m_strId.assign(reinterpret_cast<const char*>(tail + 4), idLength);
    record->m_nFlags = static_cast<signed char>(*at);
    for (int i = 0; i < 6; ++i)
        record->m_header[i] = static_cast<int>(getInt(at + 1 + 4 * i));
    if (bodyLength > 0) {
        record->m_data = std::malloc(bodyLength);
        if (!record->m_data) {
            record->release();
            return ReadResult::OutOfMemory;
        }
        std::memcpy(record->m_data, at + 1 + 28, bodyLength);
        record->m_dataLength = static_cast<int>(bodyLength);
    }
    *used = 8 + length;
    *out = record;
    return ReadResult::Record;
}
