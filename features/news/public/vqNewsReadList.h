#pragma once

#include <string>
#include <unordered_set>
#include <vector>

// The school-news articles the signed-in user has opened: one list per login, shared by every news screen
// and the home page's news block, kept in "readnewslist.json" of the user's share folder as
// {"readnewslist":[ids in first-read order]}. Every new mark rewrites the file whole (temporary file,
// rename, readable by the user only).
class vqNewsReadList {
public:
    static constexpr const char* kFileName = "readnewslist.json";
    static constexpr long long kLargestFileBytes = 16LL << 20;
    // The newest ids kept; older marks give way.
    static constexpr size_t kLargestIds = 20000;

    // The signed-in session's list, loaded on first use; null while nobody is signed in.
    static vqNewsReadList* ForSession();

    // Reads the file; a file that does not parse or is too large starts an empty list and is kept beside
    // the new one with ".bad" appended.
    void Load(const std::string& path);
    bool isRead(const std::string& id) const;
    // Appends an unread id and saves; a list that cannot be saved keeps the mark in memory.
    void markRead(const std::string& id);
    const std::vector<std::string>& Ids() const { return m_ids; }

private:
    bool Save() const;
    void ForgetOldest();

    std::string m_path;
    std::vector<std::string> m_ids;
    std::unordered_set<std::string> m_read;
};
