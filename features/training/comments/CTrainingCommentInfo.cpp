/*
 * Fills a comment record from JSON, passing ids, counts, scores and times through small readers
 * that turn unusable values into 0 or a limit. The reply record uses the same readers, so both
 * treat bad numbers alike. InitFromJson does not stop at a bad field: only a null input or the id
 * decides its result. The links to institution, lesson and teacher are not touched here.
 */
#include "features/training/comments/CTrainingCommentInfo.h"

#include "base/vqDateTime.h"
#include "base/vqJson.h"
#include "features/training/records/vqTrainingJson.h"

#include <algorithm>
#include <limits>

namespace vqTrainingCommentJson {

int Count(vqJson* json, const char* key) {
    const int64_t value = json->getInt64(key, 0);
    // Limited while still 64 bits wide, so the cast cannot wrap: 3000000000 becomes 2147483647 and
    // -5 becomes 0.
    return static_cast<int>(std::clamp<int64_t>(value, 0, std::numeric_limits<int>::max()));
}

int Score(vqJson* json, const char* key) {
    const int64_t value = json->getInt64(key, 0);
    // A score out of range is dropped, not moved to the nearest limit: 6 reads as no score, not as
    // 5.
    return value >= 1 && value <= 5 ? static_cast<int>(value) : 0;
}

int64_t LocalTime(vqJson* json, const char* key) {
    constexpr int64_t kLatest = 4102444800;  // 2100-01-01
    const int64_t value = json->getInt64(key, 0);
    // The range is tested before the shift, so a missing time stays 0 and is not turned into the
    // bare offset.
    return value > 0 && value < kLatest ? vq_add_local_offset(value) : 0;
}

int Id(vqJson* json, const char* key) {
    const int64_t value = json->getInt64(key, 0);
    return value > 0 && value <= std::numeric_limits<int>::max() ? static_cast<int>(value) : 0;
}

}  // namespace vqTrainingCommentJson

CTrainingCommentInfo* CTrainingCommentInfo::create() {
    auto* comment = new CTrainingCommentInfo();
    comment->autorelease();
    return comment;
}

CTrainingCommentInfo::~CTrainingCommentInfo() = default;

bool CTrainingCommentInfo::InitFromJson(vqJson* json) {
    using namespace vqTrainingCommentJson;
    if (!json)
        return false;
    id = Id(json, "id");
    tag = static_cast<int>(json->getInt64("tag", 0));
    userId = Id(json, "user_id");
    unitId = Id(json, "unit_id");
    lessonId = Id(json, "lesson_id");
    teacherId = Id(json, "teacher_id");
    commentId = Id(json, "comment_id");
    text = json->getString("comment", "");
    pictures = vqTrainingJson::CopyObjectMember(json, "imagelist");
    starScore = Score(json, "score_star");
    effectScore = Score(json, "score_effect");
    teacherScore = Score(json, "score_teacher");
    environmentScore = Score(json, "score_environment");
    lessonType = static_cast<int>(json->getInt64("lesson_type", 0));
    progress = static_cast<int>(json->getInt64("progress", 0));
    thumbCount = Count(json, "thumb_cnt");
    replyCount = Count(json, "comment_cnt");
    written = LocalTime(json, "rec_time");
    updated = LocalTime(json, "update_time");
    myThumb = json->getInt64("thumb_my", 0) != 0;
    schoolId = Id(json, "school_id");
    // On false the other fields are already filled, so the caller must go by the result and not by
    // the contents.
    return id > 0;
}
