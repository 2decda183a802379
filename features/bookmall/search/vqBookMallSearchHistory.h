#pragma once

#include <string>
#include <vector>

class vqJson;

// The user's last keywords of the book search, oldest first, kept in the user settings document as one array
// of strings and written back whole by one save of the document.
class vqBookMallSearchHistory {
public:
    static constexpr const char* kMember = "book_mall_search_history";
    static constexpr size_t kMaxEntries = 10;
    // The edit control's own limit; a longer keyword read from the document is outside input gone wrong.
    static constexpr size_t kMaxKeywordBytes = 18 * 4;

    // The keyword as searched: every blank taken out.
    static std::string Cleaned(const std::string& typed);

    // Reads the member of the document; a member that is no array of strings reads as empty.
    void load(vqJson* settings);
    // Appends a new keyword (the oldest dropped at kMaxEntries) and writes the document; a keyword already
    // kept changes nothing. False when nothing changed.
    bool add(vqJson* settings, const std::string& keyword);
    // Empties the history and takes the member out of the document.
    void clear(vqJson* settings);
    const std::vector<std::string>& entries() const { return m_entries; }

private:
    std::vector<std::string> m_entries;
};
