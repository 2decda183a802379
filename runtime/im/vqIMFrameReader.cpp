/*
 * Keeps received bytes in one buffer, the unread ones between m_begin and m_end. The caller writes
 * into Space, reports the count through Commit, then calls Next until it stops returning Frame,
 * since one read can hold several frames.
 */
#include "runtime/im/vqIMFrameReader.h"

#include "runtime/im/CJsonMsg.h"

#include <cstring>

namespace {

constexpr size_t kInitialSize = 65536;

}  // namespace

vqIMFrameReader::vqIMFrameReader() : m_data(kInitialSize) {}

void vqIMFrameReader::Reset() {
    m_begin = m_end = m_needed = 0;
    m_badLength = 0;
}

char* vqIMFrameReader::Space(size_t* size) {
    if (m_begin == m_end)
        m_begin = m_end = 0;
    const size_t wanted = m_needed > 0 ? m_needed : CJsonMsg::kLengthSize;
    // Unread bytes move to the front when the pending frame would run past the end: in 65536
    // bytes, a 70000-byte frame starting at 100 moves to 0 and the buffer grows to 70000.
    if (m_end == m_data.size() || m_begin + wanted > m_data.size()) {
        std::memmove(m_data.data(), m_data.data() + m_begin, m_end - m_begin);
        m_end -= m_begin;
        m_begin = 0;
        if (wanted > m_data.size())
            m_data.resize(wanted);
    }
    *size = m_data.size() - m_end;
    return m_data.data() + m_end;
}

void vqIMFrameReader::Commit(size_t bytes) {
    m_end += bytes;
}

vqIMFrameReader::Status vqIMFrameReader::Next(const char** frame, size_t* length) {
    const size_t available = m_end - m_begin;
    if (available < CJsonMsg::kLengthSize)
        return Status::NeedMore;
    const uint32_t bodyLength =
        CJsonMsg::ReadLength(reinterpret_cast<const unsigned char*>(&m_data[m_begin]));
    if (bodyLength == 0 || bodyLength > CJsonMsg::kMaxFrameLength) {
        // Nothing is consumed, so Next repeats BadLength until Reset.
        m_badLength = bodyLength;
        return Status::BadLength;
    }
    const size_t whole = CJsonMsg::kLengthSize + bodyLength;
    if (available < whole) {
        m_needed = whole;
        return Status::NeedMore;
    }
    *frame = &m_data[m_begin];
    *length = whole;
    m_begin += whole;
    m_needed = 0;
    return Status::Frame;
}
