#include "features/chat/core/vqIMRecordArrays.h"

#include "features/chat/core/vqIMRecordItemInfo.h"

#include <algorithm>

bool vqIMRecordArrays::inRecordOrder(const vqIMRecordItemInfo* a, const vqIMRecordItemInfo* b) {
    if (a->m_nTs != b->m_nTs)
        return a->m_nTs < b->m_nTs;
    if ((a->m_nId == 0 || b->m_nId == 0) && a->m_nSequenceId != b->m_nSequenceId)
        return a->m_nSequenceId < b->m_nSequenceId;
    if (a->m_nId != b->m_nId)
        return a->m_nId < b->m_nId;
    return a->cbId() < b->cbId();
}

const std::string& vqIMRecordArrays::recordCbId(vqIMRecordItemInfo* record) {
    return record->cbId();
}

bool vqIMRecordArrays::insert(vqIMRecordItemInfo* record) {
    if (m_byCbId.count(record->cbId()) != 0)
        return false;
    if (record->m_nId != 0) {
        vqIMRecordItemInfo* sameId = findById(record->m_nId);
        if (sameId != nullptr && sameId->m_nTs == record->m_nTs)
            return false;
    }
    record->retain();
    m_byTime.insert(std::upper_bound(m_byTime.begin(), m_byTime.end(), record, inRecordOrder), record);
    m_byCbId[record->cbId()] = record;
    if (record->m_nId != 0)
        m_byId.emplace(record->m_nId, record);
    return true;
}

void vqIMRecordArrays::remove(vqIMRecordItemInfo* record) {
    auto at = std::find(m_byTime.begin(), m_byTime.end(), record);
    if (at == m_byTime.end())
        return;
    m_byTime.erase(at);
    m_byCbId.erase(record->cbId());
    auto byId = m_byId.find(record->m_nId);
    if (byId != m_byId.end() && byId->second == record)
        m_byId.erase(byId);
    record->release();
}

void vqIMRecordArrays::clear() {
    std::vector<vqIMRecordItemInfo*> records;
    records.swap(m_byTime);
    m_byCbId.clear();
    m_byId.clear();
    for (vqIMRecordItemInfo* record : records)
        record->release();
}

vqIMRecordItemInfo* vqIMRecordArrays::findByCbId(const std::string& cbId) const {
    auto found = m_byCbId.find(cbId);
    return found != m_byCbId.end() ? found->second : nullptr;
}

vqIMRecordItemInfo* vqIMRecordArrays::findById(int64_t id) const {
    if (id == 0)
        return nullptr;
    auto found = m_byId.find(id);
    return found != m_byId.end() ? found->second : nullptr;
}
