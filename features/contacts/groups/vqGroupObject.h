#pragma once

#include "engine/core/CCObject.h"

#include <string>

// The record behind one row of the group list: a zone (group id 0 marks the spacer row) with the name it
// showed when the row was filled, and whether it is the final entry of the user's whole zone list.
class vqGroupObject : public cocos2d::CCObject {
public:
    static vqGroupObject* create(int groupId, const char* name, bool isLast) {
        auto* record = new vqGroupObject();
        record->groupId = groupId;
        record->setName(name);
        record->isLast = isLast;
        record->autorelease();
        return record;
    }
    void setName(const char* text) { name = text ? text : ""; }

    int groupId = 0;
    std::string name;
    bool isLast = false;
    // Layout order of the row: rows keep the order they were appended in.
    int order = 0;
};
