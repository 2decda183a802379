#pragma once

#include "engine/core/CCObject.h"

#include <string>

// The data of one cell of the knowledge-point filter's list: an option (its place in the option list),
// or the heading of a level (index -1).
class vqKpObject : public cocos2d::CCObject {
public:
    static vqKpObject* create(int id, const char* name, int level, int index) {
        auto* object = new vqKpObject();
        object->id = id;
        object->name = name ? name : "";
        object->level = level;
        object->index = index;
        object->autorelease();
        return object;
    }

    std::string name;
    int id = -1;
    int level = 1;  // 1 course to 5 section
    int index = -1;
};
