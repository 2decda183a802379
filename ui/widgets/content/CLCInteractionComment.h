#pragma once

#include "engine/core/CCObject.h"

#include <cstdint>
#include <string>

// One comment the screen loaded for the interaction bar's panel.
class CLCInteractionComment : public cocos2d::CCObject {
public:
    static CLCInteractionComment* create(int64_t time, int authorId, const std::string& text) {
        auto* comment = new CLCInteractionComment();
        comment->time = time;
        comment->authorId = authorId;
        comment->text = text;
        comment->autorelease();
        return comment;
    }

    int64_t time = 0;
    int authorId = 0;
    std::string text;
    // The server's id of the comment, for deleting it; 0 when it has none.
    int replyId = 0;
};
