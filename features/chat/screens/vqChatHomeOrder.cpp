#include "features/chat/screens/vqChatHomeOrder.h"

#include "features/chat/core/vqIMSessionItemInfo.h"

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
    if (a.stick != 0 || b.stick != 0)
        return b.stick > a.stick ? 1 : b.stick < a.stick ? -1 : 0;
    if (a.session == nullptr || b.session == nullptr)
        return 0;
    if (a.lastTs != b.lastTs)
        return a.lastTs > b.lastTs ? -1 : 1;
    if (a.hash != b.hash)
        return a.hash < b.hash ? -1 : 1;
    return std::strcmp(a.session->getSessionId().c_str(), b.session->getSessionId().c_str());
}

void vqChatHomeOrder::Take(const void* row, int64_t stick, vqIMSessionItemInfo* session) {
    m_rows[row] = Key::Of(stick, session);
}

const vqChatHomeOrder::Key* vqChatHomeOrder::Find(const void* row) const {
    const auto found = m_rows.find(row);
    return found == m_rows.end() ? nullptr : &found->second;
}

std::optional<int> vqChatHomeOrder::Compare(const void* a, const void* b) const {
    const Key* keyA = Find(a);
    const Key* keyB = keyA ? Find(b) : nullptr;
    if (!keyA || !keyB)
        return std::nullopt;
    return CompareKeys(*keyA, *keyB);
}

void vqChatHomeOrder::Clear() {
    m_rows.clear();
}
