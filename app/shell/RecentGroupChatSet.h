#pragma once

#include <cstdint>
#include <set>

// The zones of group conversations made recently, so that rows built before their conversation existed
// can still get its badge. An addition more than 60 s after the last one starts the set afresh.
class RecentGroupChatSet {
public:
    RecentGroupChatSet();
    void Add(int zoneId);
    bool Contains(int zoneId) const { return m_zoneIds.count(zoneId) != 0; }
    bool IsEmpty() const { return m_zoneIds.empty(); }

private:
    std::set<int> m_zoneIds;
    int64_t m_nLastAdded;
};
