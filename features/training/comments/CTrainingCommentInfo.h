#pragma once

#include "engine/core/CCObject.h"

#include <cstdint>
#include <memory>
#include <string>

class CTrainingInfo;
class CTrainingLessonInfo;
class CTrainingTeacherInfo;
class vqJson;

// One comment on an institution, one of its lessons or one of its teachers: scores, text, pictures and the
// author's progress, with its thumbs and replies counted.
class CTrainingCommentInfo : public cocos2d::CCObject {
public:
    static CTrainingCommentInfo* create();
    ~CTrainingCommentInfo() override;

    // Reads every member (missing numbers 0, missing texts empty); true when the comment has an id above 0.
    bool InitFromJson(vqJson* json);

    // Set by the list that reads the comment; not retained.
    CTrainingInfo* institution = nullptr;
    CTrainingLessonInfo* lesson = nullptr;
    CTrainingTeacherInfo* teacher = nullptr;

    int id = 0;
    int tag = 0;
    int userId = 0;
    int unitId = 0;
    int lessonId = 0;
    int teacherId = 0;
    int commentId = 0;
    std::string text;
    std::unique_ptr<vqJson> pictures;
    // 1 to 5, 0 for none.
    int starScore = 0;
    int effectScore = 0;
    int teacherScore = 0;
    int environmentScore = 0;
    int lessonType = 0;
    int progress = 0;
    int thumbCount = 0;
    int replyCount = 0;
    // Local time, seconds.
    int64_t written = 0;
    int64_t updated = 0;
    bool myThumb = false;
    int schoolId = 0;
    // Raised by screens that change the comment; its cells draw again when it moved.
    int changeCounter = 0;
};

// Readers shared by the comment and the reply.
namespace vqTrainingCommentJson {

// A count: below 0 reads 0, past the int range the largest int.
int Count(vqJson* json, const char* key);
// A score: 1 to 5, anything else 0 (none).
int Score(vqJson* json, const char* key);
// A time in seconds shifted to local time; outside year 1970 to 2100 it reads 0 (unknown).
int64_t LocalTime(vqJson* json, const char* key);
// An id that fits an int; anything else 0.
int Id(vqJson* json, const char* key);

}  // namespace vqTrainingCommentJson
