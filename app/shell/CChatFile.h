#pragma once

#include "runtime/CLockObject.h"
#include "runtime/CReminderObject.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CChatRecClient;
class CChatTransaction;

// The persistent store of one user's chat records, grouped into conversations with unread counters; its
// own count is the store's unread total. A new record costs one appended record in the journal (the main
// file's name with ".new"); the main file is rewritten, in sequence order, when it changed; a long history
// moves its oldest part to the archive (".old"), which is never read back. UI thread only; the lock
// guards the conversations.
class CChatFile : public CLockObject, public CReminderObject {
public:
    static constexpr int kVersion = 2;
    // A journal longer than this is folded into the main file.
    static constexpr int kMaxJournal = 500;
    // Of a history this long all but the newest kKeptRecords go to the archive.
    static constexpr size_t kMaxRecords = 300000;
    static constexpr size_t kKeptRecords = 240000;

    CChatFile();
    ~CChatFile() override;

    // Who the records are filed for: the signed-in user's id and the name others mention in a zone.
    void SetUser(int userId, std::function<std::string(int zoneId)> nameInZone);
    // Whether the chat tab is built; while it is, every record is taken as a new conversation's.
    void SetChatTabShown(std::function<bool()> shown);

    // Loads the store of `path` (and its journal), after writing out what the previous one still holds.
    bool Open(const char* path);
    bool IsOpen() const { return !m_strMainPath.empty(); }
    // Writes what is pending, then forgets the user's records and paths: the store is closed.
    void Close();
    // Files a record into its conversation. A new one (isNew) is numbered and journalled; one whose
    // message id is already in its conversation is not filed again (false). newConversation, when given,
    // says whether a conversation was made for it.
    bool AddRecord(CChatRecClient* record, bool isNew, bool* newConversation = nullptr);
    // Rewrites the main file when forced or changed; true when nothing had to be done. After a failed
    // unforced save the next unforced try waits (1 s, doubling up to 60 s).
    bool Save(bool force);
    // Appends the records added since the last append to the journal.
    bool FlushJournal();
    // Empties every conversation, writes the main file once and removes the journal and the archive.
    void ClearAll();
    // The first group conversation of that zone; null when none. Not retained.
    CChatTransaction* FindGroupConversation(int zoneId);
    const std::vector<CChatTransaction*>& GetConversations() const { return m_conversations; }

    // The file layer: appends the file's records to `out` (retained) up to the first bad one; returns how
    // many. A missing file, a short one or one of another version gives 0.
    int ReadRecordFile(const char* path, std::vector<CChatRecClient*>& out);
    // Writes records [first, end) of the list: as the whole file (truncate, through a temporary file), or
    // appended to a file of this version (another version is started afresh).
    static bool WriteRecordFile(const char* path, const std::vector<CChatRecClient*>& records, size_t first,
                                size_t end, bool truncate);

    int GetCount() override { return m_nUnread; }
    void Reset() override;
    // Never below 0; both mark the store changed.
    void DecreaseBy(int n);
    void IncreaseBy(int n);
    void MarkDirty() { m_bDirty = true; }
    bool IsDirty() const { return m_bDirty; }

private:
    CChatTransaction* FindConversation(int type, int peerId, bool isGroup);
    void DropConversations();
    void ClearPending();
    // Writes what is pending (a journal append, else a full save) before the store changes hands.
    void WriteOutPending();
    bool WriteMainFile();
    void NoteSaveResult(bool written);
    // The pending records at the journal's end. Its version word is checked at the first append only:
    // reading and seeking the file again for each message cost more than its write.
    bool AppendToJournal();

    int m_nUnread = 0;
    int m_nNextSeq = 0;
    std::string m_strMainPath;
    std::string m_strJournalPath;
    // The journal on disk was checked (or made) as this store's since it was last removed or read.
    bool m_bJournalChecked = false;
    std::vector<CChatTransaction*> m_conversations;  // retained
    bool m_bDirty = false;
    std::vector<CChatRecClient*> m_pending;  // retained
    int m_nJournalCount = 0;
    int m_nUserId = 0;
    std::function<std::string(int)> m_nameInZone;
    std::function<bool()> m_chatTabShown;
    // The wait after failed saves: when the next unforced try may run, and how long the next wait is.
    int64_t m_nRetryAtMs = 0;
    int64_t m_nRetryDelayMs = 0;
};
