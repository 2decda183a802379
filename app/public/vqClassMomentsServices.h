#pragma once

#include "runtime/vqServiceSlot.h"

namespace cocos2d {
class CCNode;
}
class vqJson;

// The class moments' cells that other subsystems list. Until class moments register it no cell is made.
class vqClassMomentsServices {
public:
    static constexpr const char* kServiceName = "vqClassMomentsServices";
    virtual ~vqClassMomentsServices() = default;

    // The cell of a class-moments post record ({"row_id", "user_id", "class_id", "publish_time",
    // "thumb_up_num", "thumb_up_list", "cnt_comment", "category", "object": [...]}) for a list of that
    // width; null when the post makes none.
    virtual cocos2d::CCNode* MakeClassMomentsCell(vqJson* /*post*/, float /*width*/) { return nullptr; }
};

inline vqClassMomentsServices& GetClassMomentsServices() {
    return vqServiceSlot<vqClassMomentsServices>::get();
}
