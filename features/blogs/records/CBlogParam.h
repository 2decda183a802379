#pragma once

#include <string>
#include <vector>

// The query of one blog list: which blogs it shows. Copied by value.
struct CBlogParam {
    enum Tag {
        kPublic = 0x1,
        kPrivate = 0x2,
        kRecommended = 0x8,
        kDeletedByManager = 0x10,
        kFavourites = 0x1000000,
        kFollowedWriters = 0x2000000,
    };

    void CopyFrom(const CBlogParam& other) { *this = other; }
    // Any of the ids narrows the list to a writer, a blog, a school, an area or classes.
    bool HasFilter() const;

    int talent_id = 0;
    int user_id = 0;
    int start_grade_id = 0;
    int end_grade_id = 0;
    int school_id = 0;
    std::vector<int> class_id;
    int province = 0;
    int city = 0;
    int county = 0;
    int tag = 0;
    bool award = false;
    bool collect = false;
    bool is_self = false;
    std::string uri;
};
