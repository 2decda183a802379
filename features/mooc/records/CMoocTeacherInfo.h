#pragma once

#include "engine/core/CCObject.h"

#include <string>

class vqJson;

// The teacher shown with a course: name, title and photo.
class CMoocTeacherInfo : public cocos2d::CCObject {
public:
    // A null object empties every field. Always true.
    virtual bool ParseJson(vqJson* json);
    virtual bool SaveToJson(vqJson* json) const;

    std::string name;
    std::string title;
    std::string img;
    int w = 0;
    int h = 0;
};
