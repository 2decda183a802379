#pragma once

#include "engine/core/CCObject.h"

#include <string>
#include <vector>

class vqJson;

// One member of a class in a course's play details: the whole course's percent and the per-lesson percents
// ("attach", {"list":[p0, p1, ...]}).
class CMoocStatUserInfo : public cocos2d::CCObject {
public:
    static constexpr size_t kMaxAttachBytes = 16 * 1024;

    static CMoocStatUserInfo* create();

    // False for no object or a line without a positive "user_id".
    bool ParseJson(vqJson* json);
    // The percent of each of the course's lessons: missing, unreadable or non-numeric entries count 0, the
    // rest kept within 0 and 100; an attachment that is not JSON gives zeros.
    std::vector<int> LessonPercents(int lessonCount) const;
    static std::vector<int> ReadAttach(const std::string& attach, int lessonCount);

    int userId = 0;
    int progress = 0;
    std::string attach;
};
