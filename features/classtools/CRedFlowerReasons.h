#pragma once

#include <string>
#include <vector>

// The reasons a teacher gives red flowers for ("reasonlist") or takes them away for ("neg_reasonlist"),
// kept in the shared settings document under "redflower", the most recently used first. A count of 0 or
// less picks the second list. UI thread.
class CRedFlowerReasons {
public:
    static constexpr size_t kMaxReasons = 50;
    static constexpr int kDefaultReasons = 10;

    static const char* ListKey(int count);
    // The stored list; entries that are not texts are skipped.
    static std::vector<std::string> Read(int count);
    // The list a screen shows: a missing or empty list gets the ten default reasons, which are stored.
    static std::vector<std::string> ReadForDisplay(int count);
    // Puts a used reason first (ignoring the case of ASCII letters), dropping the last of a full list for
    // a new one; false, and nothing written, when it is first already or the document cannot be written.
    static bool MoveReasonToTop(const std::string& reason, int count);
    // Replaces the list of key, cut to kMaxReasons; false when the document was not written.
    static bool Store(const char* key, const std::vector<std::string>& reasons);
};
