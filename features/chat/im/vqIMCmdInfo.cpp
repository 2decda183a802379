/*
 * Builds and parses length-prefixed command frames. Both ways end with one whole frame in m_frame
 * and two pointers into it, so the texts handed out last only until the next build, successful
 * parse or clear.
 */
#include "features/chat/im/vqIMCmdInfo.h"

#include "base/vqJson.h"

#include <strings.h>

#include <cstring>
#include <string>

namespace {

constexpr size_t kHeader = 4;

void writeLength(char* out, uint32_t value) {
    out[0] = static_cast<char>(value >> 24);
    out[1] = static_cast<char>(value >> 16);
    out[2] = static_cast<char>(value >> 8);
    out[3] = static_cast<char>(value);
}

uint32_t readLength(const char* in) {
    // Read as unsigned, since a signed char of 0x80 or more would spill ones into the higher
    // bytes.
    const auto* bytes = reinterpret_cast<const unsigned char*>(in);
    return (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) | (uint32_t{bytes[2]} << 8) | bytes[3];
}

}  // namespace

int vqIMCmdInfo::build(const char* command, vqJson* json) {
    clear();
    if (!command)
        return -1;
    std::string text;
    if (json)
        json->toString(&text);
    const size_t commandLength = std::strlen(command);
    // Two bytes more for the terminators: "Ping" without arguments has a body of 6 and a frame of
    // 10 bytes.
    const size_t body = commandLength + text.size() + 2;
    // The vector was just cleared, so resize zeroes all bytes and thereby sets both terminators.
    m_frame.resize(kHeader + body);
    writeLength(m_frame.data(), static_cast<uint32_t>(body));
    std::memcpy(m_frame.data() + kHeader, command, commandLength);
    std::memcpy(m_frame.data() + kHeader + commandLength + 1, text.data(), text.size());
    pointIntoFrame(commandLength);
    return length();
}

int vqIMCmdInfo::parse(const char* data, size_t available) {
    if (available < kHeader)
        return 0;
    const uint32_t body = readLength(data);
    // Checked before waiting for the body, so an impossible length fails at once. The least body
    // is two zero bytes.
    if (body < 2 || body > kMaxBody)
        return -1;
    if (available < kHeader + body)
        return 0;
    const char* start = data + kHeader;
    const char* firstZero = static_cast<const char*>(std::memchr(start, 0, body));
    if (!firstZero)
        return -1;
    const size_t commandLength = static_cast<size_t>(firstZero - start);
    const char* jsonStart = firstZero + 1;
    const char* secondZero = static_cast<const char*>(std::memchr(jsonStart, 0, start + body - jsonStart));
    // The second zero must be the body's last byte, so neither text can contain a zero.
    if (!secondZero || secondZero != start + body - 1)
        return -1;
    // The old frame is replaced only here; after 0 or -1 it is still held.
    clear();
    m_frame.assign(data, data + kHeader + body);
    pointIntoFrame(commandLength);
    return length();
}

bool vqIMCmdInfo::is(const char* name) const {
    return strcasecmp(command(), name) == 0;
}

void vqIMCmdInfo::clear() {
    m_frame.clear();
    m_command = nullptr;
    m_json = nullptr;
}

void vqIMCmdInfo::pointIntoFrame(size_t commandLength) {
    m_command = m_frame.data() + kHeader;
    m_json = m_command + commandLength + 1;
}
