#include "app/shell/CChatTransaction.h"

#include "app/shell/CChatFile.h"
#include "app/shell/CChatRecClient.h"
#include "base/vqClock.h"
#include "base/vqJson.h"

#include <strings.h>

#include <cstring>

namespace {

// The mention test reads at most this much of a body.
constexpr size_t kMentionBytes = 64 * 1024;

bool mentions(const CChatRecClient& record, const std::string& userName) {
    if (userName.empty() || !record.m_data || record.m_dataLength <= 1)
        return false;
    const char* text = static_cast<const char*>(record.m_data);
    const size_t length = strnlen(text, static_cast<size_t>(record.m_dataLength));
    if (length > kMentionBytes)
        return false;
    vqJson body;
    if (!body.parse(std::string(text, length).c_str()) || strcasecmp(body.getString("Type", ""), "text") != 0)
        return false;
    const std::string said = body.getString("Text", "");
    return said.find("@" + userName) != std::string::npos;
}

}  // namespace

CChatTransaction::CChatTransaction(CChatFile& store, int type, int peerId, bool isGroup)
    : m_store(store), m_nType(type), m_nPeerId(peerId), m_bGroup(isGroup) {}

CChatTransaction::~CChatTransaction() {
    DropRecords();
}

void CChatTransaction::DropRecords() {
    for (CChatRecClient* record : m_records)
        record->release();
    m_records.clear();
    m_messageIds.clear();
    m_pMention = nullptr;
}

bool CChatTransaction::AddRecord(CChatRecClient* record, const std::string& userName) {
    record->retain();
    m_records.push_back(record);
    if (!record->m_strId.empty())
        m_messageIds.insert(record->m_strId);
    if (record->GetCount() > 0) {
        if (!record->IsCommand())
            ++m_nUnread;
        if (!m_pMention && m_bGroup && mentions(*record, userName))
            m_pMention = record;
    }
    m_nLastActive = vq_now();
    if (record->GetTime() > m_nLatestTime)
        m_nLatestTime = record->GetTime();
    return true;
}

bool CChatTransaction::HoldsMessage(const std::string& cbId) const {
    return !cbId.empty() && m_messageIds.count(cbId) != 0;
}

void CChatTransaction::Clear() {
    Empty();
    m_store.Save(true);
}

void CChatTransaction::Empty() {
    for (auto it = m_records.rbegin(); it != m_records.rend(); ++it) {
        if ((*it)->GetCount() > 0) {
            (*it)->Decrease();
            Decrease();
        }
    }
    DropRecords();
    m_nUnread = 0;
    m_nLatestTime = 0;
}

int CChatTransaction::GetCount() {
    if (m_nUnread < 0)
        m_nUnread = 0;
    return m_nUnread;
}

void CChatTransaction::Decrease() {
    if (m_nUnread <= 0)
        return;
    m_pMention = nullptr;
    --m_nUnread;
    m_nLastActive = vq_now();
    m_store.DecreaseBy(1);
}

void CChatTransaction::Increase() {
    ++m_nUnread;
    m_nLastActive = vq_now();
    m_store.IncreaseBy(1);
}

void CChatTransaction::Reset() {
    if (m_nUnread == 0)
        return;
    m_nLastActive = vq_now();
    m_store.DecreaseBy(m_nUnread);
    m_nUnread = 0;
    m_store.MarkDirty();
}
