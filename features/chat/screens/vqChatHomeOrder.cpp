/*
 * Copies each row's sort key into a hash table, so that a sort compares copies instead of asking
 * the sessions. The order of calls is Reserve, Take for each row, then the comparisons, and Clear
 * before the next round. A key keeps its session's plain pointer, which CompareKeys follows on a
 * full tie, so sessions must outlive the sort.
 */
#include "features/chat/screens/vqChatHomeOrder.h"

#include "features/chat/core/vqIMSessionItemInfo.h"

#include <algorithm>
#include <cstring>

vqChatHomeOrder::Key vqChatHomeOrder::Key::Of(int64_t stick, vqIMSessionItemInfo* session) {
    Key key;
    key.stick = stick;
    key.session = session;
    if (session) {
        key.lastTs = static_cast<uint64_t>(session->m_nLastTs);
        key.hash = session->sessionIdHash();
    }
    return key;
}

int vqChatHomeOrder::CompareKeys(const Key& a, const Key& b) {
    // On-top times decide alone: 5 against 0 gives -1, and two equal times other than 0 give 0
    // without a look at lastTs.
    if (a.stick != 0 || b.stick != 0)
        return b.stick > a.stick ? 1 : b.stick < a.stick ? -1 : 0;
    if (a.session == nullptr || b.session == nullptr)
        return 0;
    if (a.lastTs != b.lastTs)
        return a.lastTs > b.lastTs ? -1 : 1;
    if (a.hash != b.hash)
        return a.hash < b.hash ? -1 : 1;
    // Reached only when time and hash are both equal, so the ids are rarely read.
    return std::strcmp(a.session->getSessionId().c_str(), b.session->getSessionId().c_str());
}

void vqChatHomeOrder::Reserve(size_t rows) {
    size_t slots = 16;
    // For 20 rows this goes 16, 32, 64, the first power of two that leaves half the slots free.
    // The table never shrinks here.
    while (slots < 2 * rows)
        slots *= 2;
    if (slots > m_slots.size())
        Grow(slots);
}

void vqChatHomeOrder::Grow(size_t slots) {
    std::vector<Slot> old = std::move(m_slots);
    m_slots.assign(slots, Slot());
    // The shift ends at 64 less log2(slots): 16 slots give 60, and the hash's top four bits pick
    // slot 0 to 15.
    m_nShift = 64;
    for (size_t n = slots; n > 1; n /= 2)
        --m_nShift;
    // Put counts the rows again as it moves them, so the count must start at zero.
    m_used = 0;
    for (const Slot& slot : old) {
        if (slot.row != nullptr)
            Put(slot.row, slot.key);
    }
}

void vqChatHomeOrder::Take(const void* row, int64_t stick, vqIMSessionItemInfo* session) {
    if (row != nullptr)
        Put(row, Key::Of(stick, session));
    // Put may have moved the slots or changed a key, so the pointers remembered by Compare are
    // dropped.
    ForgetLast();
}

void vqChatHomeOrder::ForgetLast() {
    m_lastA = m_lastB = nullptr;
    m_lastKeyA = m_lastKeyB = nullptr;
}

void vqChatHomeOrder::Put(const void* row, const Key& key) {
    // With 16 slots the ninth row doubles the table. The free half is what ends the probing here
    // and in Find, and an empty table gets its first slots before SlotOf shifts by 64, which is
    // undefined.
    if (2 * (m_used + 1) > m_slots.size())
        Grow(std::max<size_t>(16, 2 * m_slots.size()));
    size_t at = SlotOf(row);
    while (m_slots[at].row != nullptr && m_slots[at].row != row)
        at = (at + 1) & (m_slots.size() - 1);
    if (m_slots[at].row == nullptr)
        ++m_used;
    // A row taken again gets its new key in the same slot and is not counted twice.
    m_slots[at] = Slot{row, key};
}

void vqChatHomeOrder::Clear() {
    // The slots stay allocated for the next round.
    std::fill(m_slots.begin(), m_slots.end(), Slot());
    m_used = 0;
    ForgetLast();
}
