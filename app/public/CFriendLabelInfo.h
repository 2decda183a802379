#pragma once

#include "engine/core/CCObject.h"

#include <string>
#include <vector>

class vqJson;

// A label the user put on friends, with the user ids that carry it.
class CFriendLabelInfo : public cocos2d::CCObject {
public:
    static CFriendLabelInfo* create() {
        auto* label = new CFriendLabelInfo();
        label->autorelease();
        return label;
    }
    // False without a label id or with an empty name.
    virtual bool ParseJson(vqJson* json);
    virtual bool ToJson(vqJson* json);

    int m_nLabelId = 0;
    std::string m_strLabelName;
    std::vector<int> m_members;
};
