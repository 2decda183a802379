#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The recommended articles of the portal with their rates, highest rate first; equal rates keep their
// arrival order.
class vqNewsRecommendedList {
public:
    struct Entry {
        std::string informationid;
        int64_t rate = 0;
    };

    // Without atFront an id already listed is not added again; atFront puts the entry first whatever its
    // rate, also when the id is listed already.
    void Add(const std::string& id, int64_t rate, bool atFront);
    // Removes the first entry of the id; false when there was none.
    bool Remove(const std::string& id);
    bool Contains(const std::string& id) const;
    void Clear() { m_entries.clear(); }
    const std::vector<Entry>& Entries() const { return m_entries; }

private:
    std::vector<Entry> m_entries;
};

// "[3,17]": the ids as a JSON array text; "[]" for none.
std::string vqNewsIdListText(const std::vector<int>& ids);
