/*
 * Fills a reply record from JSON with the comment's range-checking readers, reporting false for
 * null input or an unusable id and leaving the link to the comment to the caller.
 */
#include "features/training/comments/CTrainingSimpleCommentInfo.h"

#include "base/vqJson.h"
#include "features/training/comments/CTrainingCommentInfo.h"

CTrainingSimpleCommentInfo* CTrainingSimpleCommentInfo::create() {
    auto* reply = new CTrainingSimpleCommentInfo();
    // The pool holds the only reference until someone retains the reply.
    reply->autorelease();
    return reply;
}

bool CTrainingSimpleCommentInfo::InitFromJson(vqJson* json) {
    using namespace vqTrainingCommentJson;
    if (!json)
        return false;
    id = Id(json, "id");
    tag = static_cast<int>(json->getInt64("tag", 0));
    userId = Id(json, "user_id");
    commentId = Id(json, "comment_id");
    text = json->getString("comment", "");
    thumbCount = Count(json, "thumb_cnt");
    written = LocalTime(json, "rec_time");
    myThumb = json->getInt64("thumb_my", 0) != 0;
    return id > 0;
}
