#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A page's navigation rules: regular expressions that a whole address must match, each with an action.
// Patterns come from pages, so they are compiled with match and depth limits; one that is too long, does
// not compile or hits a limit matches nothing.
class vqUrlFilterList {
public:
    static constexpr size_t kMaxPatternLength = 1024;
    static constexpr size_t kMaxPatterns = 64;
    // The action when no pattern matches.
    static constexpr int32_t kNoMatch = 1;

    vqUrlFilterList();
    ~vqUrlFilterList();
    vqUrlFilterList(const vqUrlFilterList&) = delete;
    vqUrlFilterList& operator=(const vqUrlFilterList&) = delete;

    // The same pattern text again: a non-negative action replaces its action, a negative one removes it.
    // A new pattern is appended with a non-negative action (up to kMaxPatterns); a negative one does
    // nothing.
    void Set(const std::string& pattern, int32_t action);
    // The action of the first pattern, in insertion order, that matches the whole address.
    int32_t Match(const std::string& url) const;
    bool empty() const { return m_entries.empty(); }

private:
    struct Entry;
    std::vector<std::unique_ptr<Entry>> m_entries;
};
