#pragma once

#include "engine/core/CCObject.h"

#include <cstdint>
#include <string>
#include <vector>

namespace cocos2d {
class CCNode;
}
class vqJson;

// One lesson of a course, with the preview pictures of its materials in ascending material order.
class CForeignTeacherLessonInfo : public cocos2d::CCObject {
public:
    static CForeignTeacherLessonInfo* CreateWithJson(vqJson* json);
    bool InitWithJson(vqJson* json);

    // A tap on a lesson row, or a click (2001) of a material button, opens the lesson's material pictures.
    void OnViewMaterialTouch(cocos2d::CCNode* node, int phase);
    bool OnViewMaterialEvent(int id, void* p1, void* p2, void* userData);

    int64_t id = 0;
    std::string name;
    std::vector<std::string> preview_url;
};
