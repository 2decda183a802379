#pragma once

#include "engine/core/CCObject.h"

// Stands for a page in the class-management requests, which hold what they answer: the page holds the
// token, so a reply after the page went reaches nobody and no request keeps the page alive.
class vqSchoolMgrReplyToken : public cocos2d::CCObject {
public:
    static vqSchoolMgrReplyToken* create() {
        auto* token = new vqSchoolMgrReplyToken();
        token->autorelease();
        return token;
    }

private:
    vqSchoolMgrReplyToken() = default;
};
