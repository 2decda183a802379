/*
 * Maps addresses to actions through an ordered list of regular expressions. Set adds, changes or
 * deletes an entry by its exact pattern text and compiles it once; Match tries the entries in the
 * order they were added and returns the action of the first that fits, or kNoMatch.
 */
#include "browser/vqUrlFilterList.h"

#include "engine/core/CCCommon.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <algorithm>

namespace {

// Bounds the backtracking of one match, so a costly pattern ends with an error instead of holding
// up the caller.
constexpr uint32_t kMatchLimit = 100000;
constexpr uint32_t kDepthLimit = 1000;

struct CodeDeleter {
    void operator()(pcre2_code* code) const { pcre2_code_free(code); }
};

}  // namespace

struct vqUrlFilterList::Entry {
    std::string pattern;
    int32_t action = kNoMatch;
    std::unique_ptr<pcre2_code, CodeDeleter> code;  // null when the pattern can match nothing
};

// Constructor and destructor are defined here because the list's unique_ptr needs the complete
// Entry type to delete it.
vqUrlFilterList::vqUrlFilterList() = default;
vqUrlFilterList::~vqUrlFilterList() = default;

void vqUrlFilterList::Set(const std::string& pattern, int32_t action) {
    auto existing = std::find_if(m_entries.begin(), m_entries.end(),
                                 [&](const std::unique_ptr<Entry>& entry) { return entry->pattern == pattern; });
    if (existing != m_entries.end()) {
        // A negative action deletes the pattern. Any other value replaces the action in place, so
        // the entry keeps its rank in the matching order.
        if (action < 0)
            m_entries.erase(existing);
        else
            (*existing)->action = action;
        return;
    }
    // Once the list is full, new patterns are dropped without a log line.
    if (action < 0 || m_entries.size() >= kMaxPatterns)
        return;
    auto entry = std::make_unique<Entry>();
    entry->pattern = pattern;
    entry->action = action;
    if (pattern.size() <= kMaxPatternLength) {
        int error = 0;
        PCRE2_SIZE offset = 0;
        // Anchored at both ends: a pattern must match the whole address.
        entry->code.reset(pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                                        PCRE2_ANCHORED | PCRE2_ENDANCHORED | PCRE2_ALT_BSUX | PCRE2_UTF |
                                            PCRE2_MATCH_INVALID_UTF,
                                        &error, &offset, nullptr));
    }
    // An overlong or invalid pattern is still stored: it takes up a slot, and Set can find it
    // again to delete it.
    if (!entry->code)
        cocos2d::CCLog("web view: a filter pattern that cannot be used matches nothing");
    m_entries.push_back(std::move(entry));
}

int32_t vqUrlFilterList::Match(const std::string& url) const {
    pcre2_match_context* context = pcre2_match_context_create(nullptr);
    if (!context)
        return kNoMatch;
    pcre2_set_match_limit(context, kMatchLimit);
    pcre2_set_depth_limit(context, kDepthLimit);
    int32_t action = kNoMatch;
    for (const std::unique_ptr<Entry>& entry : m_entries) {
        if (!entry->code)
            continue;
        pcre2_match_data* data = pcre2_match_data_create_from_pattern(entry->code.get(), nullptr);
        if (!data)
            continue;
        const int matched = pcre2_match(entry->code.get(), reinterpret_cast<PCRE2_SPTR>(url.data()), url.size(), 0,
                                        0, data, context);
        pcre2_match_data_free(data);
        // Negative results cover both no match and errors such as a reached limit; either way the
        // next pattern is tried.
        if (matched >= 0) {
            action = entry->action;
            break;
        }
    }
    pcre2_match_context_free(context);
    return action;
}
