#include "app/shell/CChatFile.h"

#include "app/shell/CChatRecClient.h"
#include "app/shell/CChatTransaction.h"
#include "base/vqByteBuffer.h"
#include "base/vqClock.h"
#include "base/vqFile.h"
#include "base/vqFileSystem.h"
#include "engine/core/CCCommon.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <unordered_map>
#include <utility>

namespace {

constexpr int kBufferStep = 10240;
constexpr int64_t kFirstRetryMs = 1000;
constexpr int64_t kLongestRetryMs = 60000;
const unsigned char kVersionWord[4] = {CChatFile::kVersion, 0, 0, 0};

void releaseAll(std::vector<CChatRecClient*>& records) {
    for (CChatRecClient* record : records)
        record->release();
    records.clear();
}

bool bySequence(const CChatRecClient* a, const CChatRecClient* b) {
    return a->m_nSequence < b->m_nSequence;
}

uint32_t firstWord(const unsigned char* at) {
    return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 |
           static_cast<uint32_t>(at[2]) << 16 | static_cast<uint32_t>(at[3]) << 24;
}

bool writeRecords(const std::vector<CChatRecClient*>& records, size_t first, size_t end, vqByteBuffer& buffer) {
    for (size_t i = first; i < end; ++i) {
        if (!records[i]->Write(buffer))
            return false;
    }
    return true;
}

// Opens the journal for appending; a missing one, or one of another version, is started afresh with the
// version word, readable by its user only from its creation.
VQFILE* openForAppend(const char* path) {
    if (VQFILE* file = vq_fopen(path, "rb+")) {
        unsigned char word[4] = {};
        if (vq_fread(word, 1, 4, file) == 4 && firstWord(word) == CChatFile::kVersion &&
            vq_fseek(file, 0, 2) == 0)
            return file;
        vq_fclose(file);
    }
    if (!vq_write_private_file(path, kVersionWord, sizeof kVersionWord))
        return nullptr;
    VQFILE* file = vq_fopen(path, "rb+");
    if (file && vq_fseek(file, 0, 2) != 0) {
        vq_fclose(file);
        return nullptr;
    }
    return file;
}

}  // namespace

CChatFile::CChatFile() = default;

CChatFile::~CChatFile() {
    WriteOutPending();
    DropConversations();
    ClearPending();
}

void CChatFile::SetUser(int userId, std::function<std::string(int)> nameInZone) {
    m_nUserId = userId;
    m_nameInZone = std::move(nameInZone);
}

void CChatFile::SetChatTabShown(std::function<bool()> shown) {
    m_chatTabShown = std::move(shown);
}

void CChatFile::DropConversations() {
    CAutoLock hold(*this);
    for (CChatTransaction* conversation : m_conversations)
        conversation->release();
    m_conversations.clear();
}

void CChatFile::ClearPending() {
    releaseAll(m_pending);
}

void CChatFile::WriteOutPending() {
    if (!IsOpen())
        return;
    const size_t pending = m_pending.size();
    if (pending > 0 && !FlushJournal())
        Save(true);
    if (m_bDirty && !WriteMainFile() && pending > 0)
        cocos2d::CCLog("chat store: %zu records could not be written to %s", m_pending.size(),
                       m_strMainPath.c_str());
}

bool CChatFile::Open(const char* path) {
    WriteOutPending();
    m_bJournalChecked = false;
    m_strMainPath = path ? path : "";
    m_strJournalPath = m_strMainPath + ".new";
    DropConversations();
    ClearPending();
    m_nUnread = 0;
    m_bDirty = false;
    m_nJournalCount = 0;
    m_nRetryAtMs = 0;
    m_nRetryDelayMs = 0;
    if (m_strMainPath.empty())
        return false;

    std::vector<CChatRecClient*> main;
    std::vector<CChatRecClient*> journal;
    ReadRecordFile(m_strMainPath.c_str(), main);
    ReadRecordFile(m_strJournalPath.c_str(), journal);
    bool rewrite = false;
    if (!journal.empty()) {
        rewrite = journal.size() > static_cast<size_t>(kMaxJournal);
        // Of records with one sequence only the last counts.
        std::unordered_map<int, size_t> last;
        for (size_t i = 0; i < journal.size(); ++i)
            last[journal[i]->m_nSequence] = i;
        std::vector<CChatRecClient*> latest;
        for (size_t i = 0; i < journal.size(); ++i) {
            if (last[journal[i]->m_nSequence] == i)
                latest.push_back(journal[i]);
            else
                journal[i]->release();
        }
        std::stable_sort(latest.begin(), latest.end(), bySequence);
        std::stable_sort(main.begin(), main.end(), bySequence);
        const size_t mainCount = main.size();
        std::vector<bool> removed(mainCount, false);
        for (CChatRecClient* change : latest) {
            auto end = main.begin() + static_cast<std::ptrdiff_t>(mainCount);
            auto found = std::lower_bound(main.begin(), end, change, bySequence);
            const bool deletes = (change->m_nFlags & CChatRecClient::kDelete) != 0;
            if (found != end && (*found)->m_nSequence == change->m_nSequence) {
                if (deletes)
                    removed[static_cast<size_t>(found - main.begin())] = true;
                else
                    (*found)->m_nFlags = change->m_nFlags;
                change->release();
            } else if (deletes) {
                // Deleting a record that is not there leaves nothing to show.
                change->release();
            } else {
                main.push_back(change);
            }
        }
        std::vector<CChatRecClient*> merged;
        merged.reserve(main.size());
        for (size_t i = 0; i < main.size(); ++i) {
            if (i < mainCount && removed[i])
                main[i]->release();
            else
                merged.push_back(main[i]);
        }
        main.swap(merged);
    }
    if (main.size() >= kMaxRecords) {
        // The newest records stay; the oldest go to the archive.
        std::stable_sort(main.begin(), main.end(), bySequence);
        const size_t archived = main.size() - kKeptRecords;
        WriteRecordFile((m_strMainPath + ".old").c_str(), main, 0, archived, false);
        std::for_each(main.begin(), main.begin() + static_cast<std::ptrdiff_t>(archived),
                      [](CChatRecClient* record) { record->release(); });
        main.erase(main.begin(), main.begin() + static_cast<std::ptrdiff_t>(archived));
        rewrite = true;
    }
    for (CChatRecClient* record : main)
        AddRecord(record, false);
    releaseAll(main);
    {
        CAutoLock hold(*this);
        std::stable_sort(m_conversations.begin(), m_conversations.end(),
                         [](const CChatTransaction* a, const CChatTransaction* b) {
                             return a->GetLatestTime() > b->GetLatestTime();
                         });
    }
    if (rewrite || m_bDirty)
        Save(true);
    return true;
}

void CChatFile::Close() {
    WriteOutPending();
    DropConversations();
    ClearPending();
    m_strMainPath.clear();
    m_strJournalPath.clear();
    m_nUnread = 0;
    m_bDirty = false;
    m_nJournalCount = 0;
}

CChatTransaction* CChatFile::FindConversation(int type, int peerId, bool isGroup) {
    for (CChatTransaction* conversation : m_conversations) {
        if (conversation->GetType() == type &&
            (type != 0 || (conversation->GetPeerId() == peerId && conversation->IsGroup() == isGroup)))
            return conversation;
    }
    return nullptr;
}

bool CChatFile::AddRecord(CChatRecClient* record, bool isNew, bool* newConversation) {
    int peerId = 0;
    bool isGroup = false;
    record->GetConversationPeer(m_nUserId, &peerId, &isGroup);
    bool created = false;
    {
        CAutoLock hold(*this);
        CChatTransaction* conversation = FindConversation(record->GetType(), peerId, isGroup);
        // A message handed over twice (a push repeated after a reconnect) is filed once.
        if (isNew && conversation && conversation->HoldsMessage(record->m_strId)) {
            if (newConversation)
                *newConversation = false;
            return false;
        }
        if (!conversation) {
            conversation = new CChatTransaction(*this, record->GetType(), peerId, isGroup);
            m_conversations.push_back(conversation);
            created = true;
        }
        if (isNew) {
            record->m_nSequence = m_nNextSeq++;
        } else if (record->m_nSequence >= m_nNextSeq) {
            m_nNextSeq = record->m_nSequence + 1;
        }
        const std::string name = isGroup && m_nameInZone ? m_nameInZone(peerId) : std::string();
        conversation->AddRecord(record, name);
    }
    if (m_chatTabShown && m_chatTabShown())
        created = true;
    if (record->GetCount() > 0 && !record->IsCommand())
        ++m_nUnread;
    if (isNew) {
        record->retain();
        m_pending.push_back(record);
        ++m_nJournalCount;
        FlushJournal();
    }
    if (newConversation)
        *newConversation = created;
    return true;
}

bool CChatFile::FlushJournal() {
    if (m_pending.empty())
        return true;
    if (m_nJournalCount > kMaxJournal) {
        m_bDirty = true;
        return Save(false);
    }
    if (!AppendToJournal())
        return false;
    ClearPending();
    return true;
}

bool CChatFile::AppendToJournal() {
    if (m_strJournalPath.empty())
        return false;
    if (!m_bJournalChecked) {
        m_bJournalChecked = WriteRecordFile(m_strJournalPath.c_str(), m_pending, 0, m_pending.size(), false);
        return m_bJournalChecked;
    }
    vqByteBuffer buffer(kBufferStep);
    if (!writeRecords(m_pending, 0, m_pending.size(), buffer))
        return false;
    int size = 0;
    const char* data = buffer.peek(&size);
    VQFILE* file = vq_fopen(m_strJournalPath.c_str(), "ab");
    if (!file) {
        cocos2d::CCLog("can not create file: %s", m_strJournalPath.c_str());
        m_bJournalChecked = false;
        return false;
    }
    // A journal removed meanwhile is made again with its version word, private from its creation.
    if (vq_ftell(file) <= 0) {
        vq_fclose(file);
        m_bJournalChecked = false;
        return AppendToJournal();
    }
    const bool written = size == 0 || vq_fwrite(data, 1, size, file) == size;
    if (!vq_fclose(file) || !written) {
        m_bJournalChecked = false;
        return false;
    }
    return true;
}

bool CChatFile::Save(bool force) {
    if (!force && !m_bDirty)
        return true;
    if (!force && vq_now_milliseconds() < m_nRetryAtMs)
        return false;
    const bool written = WriteMainFile();
    NoteSaveResult(written);
    return written;
}

void CChatFile::NoteSaveResult(bool written) {
    if (written) {
        m_nRetryAtMs = 0;
        m_nRetryDelayMs = 0;
        return;
    }
    m_nRetryDelayMs = m_nRetryDelayMs == 0 ? kFirstRetryMs : std::min(m_nRetryDelayMs * 2, kLongestRetryMs);
    m_nRetryAtMs = vq_now_milliseconds() + m_nRetryDelayMs;
}

// The records are gathered under the lock and written after it, each held by its own reference; the
// journal goes only once the main file holds its records.
bool CChatFile::WriteMainFile() {
    if (m_strMainPath.empty())
        return false;
    std::vector<CChatRecClient*> records;
    {
        CAutoLock hold(*this);
        for (CChatTransaction* conversation : m_conversations) {
            for (CChatRecClient* record : conversation->GetRecords()) {
                record->retain();
                records.push_back(record);
            }
        }
    }
    // Gathered conversation by conversation, they are often in order already.
    if (!std::is_sorted(records.begin(), records.end(), bySequence))
        std::stable_sort(records.begin(), records.end(), bySequence);
    const bool written = WriteRecordFile(m_strMainPath.c_str(), records, 0, records.size(), true);
    releaseAll(records);
    if (!written)
        return false;
    ClearPending();
    m_nJournalCount = 0;
    m_bJournalChecked = false;
    vq_remove(m_strJournalPath.c_str());
    m_bDirty = false;
    return true;
}

void CChatFile::ClearAll() {
    ClearPending();
    {
        CAutoLock hold(*this);
        for (CChatTransaction* conversation : m_conversations)
            conversation->Empty();
    }
    vq_remove((m_strMainPath + ".old").c_str());
    NoteSaveResult(WriteMainFile());
}

CChatTransaction* CChatFile::FindGroupConversation(int zoneId) {
    CAutoLock hold(*this);
    for (CChatTransaction* conversation : m_conversations) {
        if (conversation->GetType() == 0 && conversation->IsGroup() && conversation->GetPeerId() == zoneId)
            return conversation;
    }
    return nullptr;
}

int CChatFile::ReadRecordFile(const char* path, std::vector<CChatRecClient*>& out) {
    int64_t size = 0;
    std::unique_ptr<char, decltype(&std::free)> data(vq_read_file(path, &size, 0, 1, 0, 0), &std::free);
    if (!data || size <= 4)
        return 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.get());
    if (firstWord(bytes) != kVersion)
        return 0;
    int count = 0;
    size_t at = 4;
    const size_t total = static_cast<size_t>(size);
    while (total - at > 8) {
        size_t used = 0;
        CChatRecClient* record = nullptr;
        const CChatRecClient::ReadResult result =
            CChatRecClient::Read(bytes + at, total - at, &used, &record);
        if (result == CChatRecClient::ReadResult::OutOfMemory) {
            cocos2d::CCLog("out of memory when new CChatRecClient");
            break;
        }
        if (result == CChatRecClient::ReadResult::Damaged) {
            m_bDirty = true;
            cocos2d::CCLog("invalid ChatList file");
            break;
        }
        if (record->m_nSequence >= m_nNextSeq)
            m_nNextSeq = record->m_nSequence + 1;
        out.push_back(record);
        ++count;
        at += used;
    }
    return count;
}

bool CChatFile::WriteRecordFile(const char* path, const std::vector<CChatRecClient*>& records, size_t first,
                                size_t end, bool truncate) {
    end = std::min(end, records.size());
    vqByteBuffer buffer(kBufferStep);
    if (truncate && !buffer.append(kVersionWord, sizeof kVersionWord))
        return false;
    if (!writeRecords(records, first, end, buffer))
        return false;
    int size = 0;
    const char* data = buffer.peek(&size);
    if (truncate) {
        if (vq_write_private_file(path, data, size))
            return true;
        cocos2d::CCLog("can not create file: %s", path);
        return false;
    }
    VQFILE* file = openForAppend(path);
    if (!file) {
        cocos2d::CCLog("can not create file: %s", path);
        return false;
    }
    const bool written = size == 0 || vq_fwrite(data, 1, size, file) == size;
    return vq_fclose(file) && written;
}

void CChatFile::Reset() {
    if (m_nUnread == 0)
        return;
    m_nUnread = 0;
    m_bDirty = true;
}

void CChatFile::DecreaseBy(int n) {
    m_nUnread = std::max(0, m_nUnread - n);
    m_bDirty = true;
}

void CChatFile::IncreaseBy(int n) {
    m_nUnread += n;
    m_bDirty = true;
}
