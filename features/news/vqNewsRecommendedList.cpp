/*
 * Keeps articles sorted by falling rate by inserting each at its place, except those put at the
 * front on request.
 */
#include "features/news/vqNewsRecommendedList.h"

#include <algorithm>

void vqNewsRecommendedList::Add(const std::string& id, int64_t rate, bool atFront) {
    if (atFront) {
        m_entries.insert(m_entries.begin(), {id, rate});
        return;
    }
    if (Contains(id))
        return;
    // Stops at the first strictly lower rate, so equal rates stay in arrival order: adding 5 to 9,
    // 5, 2 puts it between 5 and 2. With no lower rate the entry goes to the end.
    auto lower =
        std::find_if(m_entries.begin(), m_entries.end(), [rate](const Entry& e) { return e.rate < rate; });
    m_entries.insert(lower, {id, rate});
}

bool vqNewsRecommendedList::Remove(const std::string& id) {
    auto found = std::find_if(m_entries.begin(), m_entries.end(),
                              [&id](const Entry& e) { return e.informationid == id; });
    if (found == m_entries.end())
        return false;
    m_entries.erase(found);
    return true;
}

bool vqNewsRecommendedList::Contains(const std::string& id) const {
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [&id](const Entry& e) { return e.informationid == id; });
}

std::string vqNewsIdListText(const std::vector<int>& ids) {
    std::string text = "[";
    for (size_t i = 0; i < ids.size(); ++i)
        text += (i ? "," : "") + std::to_string(ids[i]);
    return text + "]";
}
