#pragma once

#include <cstdint>

class vqJson;

// The blogs this user has read, kept in the user settings document under "blog"/"his": one member per
// blog id holding the local date of the view as yyyymmdd.
class vqBlogViewHistory {
public:
    static constexpr int kPruneAt = 400;
    static constexpr int64_t kKeepSeconds = 2592000;

    static bool IsViewed(int talentId);
    // Records today's view and saves the document; false when there is no document or it was not saved.
    static bool MarkViewed(int talentId, int64_t now);
    // With kPruneAt members or more, drops those dated more than kKeepSeconds before now and those that
    // are no date at all; later dates stay.
    static void Prune(vqJson* history, int64_t now);
};
