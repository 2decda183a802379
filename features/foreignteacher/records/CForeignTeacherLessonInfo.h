#pragma once

#include "engine/core/CCObject.h"

#include <cstdint>
#include <string>
#include <vector>

class vqJson;

// One lesson of a course, with the preview pictures of its materials in ascending material order.
class CForeignTeacherLessonInfo : public cocos2d::CCObject {
public:
    static CForeignTeacherLessonInfo* CreateWithJson(vqJson* json);
    bool InitWithJson(vqJson* json);

    int64_t id = 0;
    std::string name;
    std::vector<std::string> preview_url;
};
