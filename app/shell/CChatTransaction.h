#pragma once

#include "runtime/CReminderObject.h"

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

class CChatFile;
class CChatRecClient;

// One conversation of the chat record store: its key (message type, peer, group or not), its records in
// the order added and its unread counter, which feeds the store's total.
class CChatTransaction : public CReminderObject {
public:
    CChatTransaction(CChatFile& store, int type, int peerId, bool isGroup);
    ~CChatTransaction() override;
    CChatTransaction(const CChatTransaction&) = delete;
    CChatTransaction& operator=(const CChatTransaction&) = delete;

    // Keeps the record (retained); an unread one counts unless it is a command, and an unread group text
    // that mentions `userName` ("@" and the name) becomes the mention record when there is none. Always
    // true.
    bool AddRecord(CChatRecClient* record, const std::string& userName);
    // Empties the conversation (its unread records decreased first; it stays in the store) and rewrites
    // the store.
    void Clear();
    // Clear without the rewrite, for a store that clears every conversation and then writes once.
    void Empty();
    // True when a record of this conversation has that message id (never for an empty id).
    bool HoldsMessage(const std::string& cbId) const;

    int GetCount() override;
    void Decrease() override;
    void Increase() override;
    void Reset() override;

    int GetType() const { return m_nType; }
    int GetPeerId() const { return m_nPeerId; }
    bool IsGroup() const { return m_bGroup; }
    CChatRecClient* GetMentionRecord() const { return m_pMention; }
    const std::vector<CChatRecClient*>& GetRecords() const { return m_records; }
    int64_t GetLastActive() const { return m_nLastActive; }
    int64_t GetLatestTime() const { return m_nLatestTime; }

private:
    void DropRecords();

    CChatFile& m_store;
    const int m_nType;
    const int m_nPeerId;
    const bool m_bGroup;
    CChatRecClient* m_pMention = nullptr;  // not retained; one of m_records
    int m_nUnread = 0;
    std::vector<CChatRecClient*> m_records;  // retained
    std::unordered_set<std::string> m_messageIds;
    int64_t m_nLastActive = 0;
    int64_t m_nLatestTime = 0;
};
