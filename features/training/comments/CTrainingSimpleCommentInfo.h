#pragma once

#include "engine/core/CCObject.h"

#include <cstdint>
#include <string>

class CTrainingCommentInfo;
class vqJson;

// One reply to a comment.
class CTrainingSimpleCommentInfo : public cocos2d::CCObject {
public:
    static CTrainingSimpleCommentInfo* create();

    // Reads every member; true when the reply has an id above 0.
    bool InitFromJson(vqJson* json);

    // The comment replied to, set by the list that reads the reply; not retained.
    CTrainingCommentInfo* comment = nullptr;

    int id = 0;
    int tag = 0;
    int userId = 0;
    int commentId = 0;
    std::string text;
    int thumbCount = 0;
    int64_t written = 0;
    bool myThumb = false;
    int changeCounter = 0;
};
