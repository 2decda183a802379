#pragma once

#include "runtime/CChatRec.h"
#include "runtime/CReminderObject.h"

#include <cstdint>
#include <string>

class vqByteBuffer;

// One arrived chat message in the client's compact form, and its own unread counter: 1 while unread.
class CChatRecClient : public CChatRec, public CReminderObject {
public:
    // kDelete marks a journal record that removes the main file's record of its sequence; kCommand and
    // kNotCommand cache what the body says.
    enum Flags { kUnread = 0x01, kArrived = 0x02, kDelete = 0x10, kCommand = 0x20, kNotCommand = 0x40 };
    // Bytes of a written record besides its id and body: length, check value, sequence, the id's zero,
    // flags and seven ints.
    static constexpr int kFixedBytes = 42;

    // A fresh random id until the message's own replaces it.
    CChatRecClient();
    static CChatRecClient* create();

    int64_t GetTime() const;
    void SetTime(int64_t seconds);
    int GetType() const { return m_header[2]; }
    int GetZone() const { return m_header[3]; }
    int GetFrom() const { return m_header[4]; }
    int GetTo() const { return m_header[5]; }
    void SetParties(int type, int zone, int from, int to);
    // The text with its terminating zero; null leaves no body.
    void SetBody(const char* text);

    int GetCount() override { return m_nFlags & kUnread; }
    void Decrease() override { m_nFlags &= ~kUnread; }
    void Increase() override { m_nFlags |= kUnread; }
    void Reset() override { m_nFlags &= ~kUnread; }

    // The chat on screen is a zone's (`peerIsZone`) or a person's: a zone record belongs to its zone only;
    // one of the user's own belongs to the chat with its receiver, any other to the chat with its sender.
    bool BelongsToOpenChat(int peerId, bool peerIsZone, int ownUserId) const;
    // The conversation's other end: a zone record gives its zone (group), any other the party that is not
    // the user.
    void GetConversationPeer(int ownUserId, int* peerId, bool* isGroup) const;
    // Whether the body's "Type" is "cmd" (ignoring case); the answer is cached in the flags unless the
    // body has no "Type".
    bool IsCommand();
    // Appends the record as the chat file keeps it; false when the buffer cannot grow.
    bool Write(vqByteBuffer& out) const;

    enum class ReadResult { Record, Damaged, OutOfMemory };
    // Reads one record written by Write from `left` bytes at `data` (at least its 8-byte header);
    // `used` receives its size. Every length is checked against the bytes there before anything is
    // allocated; *out is a new record the caller owns (one reference) on success.
    static ReadResult Read(const unsigned char* data, size_t left, size_t* used, CChatRecClient** out);

    int m_nSequence = 0;
    int m_nFlags = 0;
    std::string m_strId;
};
