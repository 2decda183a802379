#pragma once

#include <cstdint>

class vqJson;

// The blogs this user has read, kept in the user settings document under "<section>"/"his": one member per
// blog id holding the local date of the view as yyyymmdd. Blogs and reading blogs keep apart sections.
class vqBlogViewHistory {
public:
    static constexpr int kPruneAt = 400;
    static constexpr int64_t kKeepSeconds = 2592000;
    static constexpr const char* kBlogs = "blog";
    static constexpr const char* kReadingBlogs = "bookblog";

    static bool IsViewed(int talentId, const char* section = kBlogs);
    // Records today's view and saves the document; false when there is no document or it was not saved.
    static bool MarkViewed(int talentId, int64_t now, const char* section = kBlogs);
    // With kPruneAt members or more, drops those dated more than kKeepSeconds before now and those that
    // are no date at all; later dates stay.
    static void Prune(vqJson* history, int64_t now);
};
