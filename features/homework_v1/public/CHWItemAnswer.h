#pragma once

#include "engine/core/CCObject.h"

#include <string>

class vqJson;

// The current pupil's answer to one item, in the item kind's answer encoding.
class CHWItemAnswer : public cocos2d::CCObject {
public:
    static CHWItemAnswer* create();

    virtual bool ParseJson(vqJson* json);
    // The answer as a reader sees it: letters for choices, the judge text for true/false, blanks for
    // fill-in; the raw answer for other kinds.
    std::string GetDisplayText(int item_type) const;

    int item_id = 0;
    std::string answer_body;
    // 1 right, 0 wrong, -1 not checked.
    int check_result = -1;
    int check_score = 0;
};

// One pupil's answer to one item as the teacher sees it.
class CHWStuAnswer : public cocos2d::CCObject {
public:
    static CHWStuAnswer* create();

    virtual bool ParseJson(vqJson* json);

    int user_id = 0;
    std::string answer_body;
    int check_result = -1;
    int check_score = 0;
};
