#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

class vqIMRecordItemInfo;

// Records of one session held in record order (ts, then sequence id while either has no id, then id),
// with look-ups by cb id and by server id. It holds at most one record per cb id; records are retained.
class vqIMRecordArrays {
public:
    vqIMRecordArrays() = default;
    ~vqIMRecordArrays() { clear(); }
    vqIMRecordArrays(const vqIMRecordArrays&) = delete;
    vqIMRecordArrays& operator=(const vqIMRecordArrays&) = delete;

    static bool inRecordOrder(const vqIMRecordItemInfo* a, const vqIMRecordItemInfo* b);

    // False when a record of the same cb id, or the same ts and id, is held.
    bool insert(vqIMRecordItemInfo* record);
    void remove(vqIMRecordItemInfo* record);
    void clear();

    vqIMRecordItemInfo* findByCbId(const std::string& cbId) const;
    // Id 0 names no record.
    vqIMRecordItemInfo* findById(int64_t id) const;
    bool holds(vqIMRecordItemInfo* record) const { return findByCbId(recordCbId(record)) == record; }

    // Oldest first.
    const std::vector<vqIMRecordItemInfo*>& byTime() const { return m_byTime; }
    bool empty() const { return m_byTime.empty(); }
    size_t size() const { return m_byTime.size(); }
    vqIMRecordItemInfo* oldest() const { return m_byTime.empty() ? nullptr : m_byTime.front(); }
    vqIMRecordItemInfo* newest() const { return m_byTime.empty() ? nullptr : m_byTime.back(); }

private:
    static const std::string& recordCbId(vqIMRecordItemInfo* record);

    std::vector<vqIMRecordItemInfo*> m_byTime;
    std::unordered_map<std::string, vqIMRecordItemInfo*> m_byCbId;
    std::map<int64_t, vqIMRecordItemInfo*> m_byId;
};
