#pragma once

#include <memory>
#include <string>
#include <vector>

class vqJson;

// The words searched lately, newest first, shared by every search screen: {"list": [{"keyword": text}]}
// in "search_history.json" of the user's share folder, written whole after each change.
class vqSearchHistory {
public:
    static constexpr const char* kFileName = "search_history.json";
    static constexpr size_t kMaxEntries = 20;

    // A missing or unreadable file gives an empty history; without a path (no user folder yet) the history
    // lives in memory only.
    explicit vqSearchHistory(std::string path);
    ~vqSearchHistory();

    // A word already listed keeps its place; a new one goes to the front and the oldest beyond the limit
    // goes. True when the list changed (and was saved).
    bool Add(const std::string& keyword);
    void Clear();
    std::vector<std::string> Keywords() const;

private:
    void Save();

    std::string m_path;
    std::unique_ptr<vqJson> m_document;
};
