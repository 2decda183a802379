#pragma once

#include "runtime/vqServiceSlot.h"

namespace cocos2d {
class CCLayer;
}
class CNewRscInfo;

// What the teaching-resource screens ask of homework authoring: a new homework made from a resource.
// Until homework registers, nothing is made and the caller says so.
class vqHomeworkComposerServices {
public:
    static constexpr const char* kServiceName = "vqHomeworkComposerServices";
    virtual ~vqHomeworkComposerServices() = default;

    // A composer holding the items (or the video) its content keeps under the word of its kind; after a
    // publish it sets the named value "usetest" for the screen that opened it. Null when the resource gives
    // no homework.
    virtual cocos2d::CCLayer* CreateComposerFromResource(CNewRscInfo* /*resource*/) { return nullptr; }
};

inline vqHomeworkComposerServices& GetHomeworkComposerServices() {
    return vqServiceSlot<vqHomeworkComposerServices>::get();
}
