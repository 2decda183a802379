#pragma once

#include "ui/widgets/base/CLCBase.h"

// A control that puts a drawing node of another part of the program into a screen's control tree: the
// screen fills the node through its own operations; the control sizes, colours and centres it, and takes
// the node's height at each build.
class CLCNodeHost : public CLCBase {
public:
    ~CLCNodeHost() override;
    bool BuildContent() override;

protected:
    // Retains the node; a null node builds nothing.
    explicit CLCNodeHost(cocos2d::CCNode* node);
    cocos2d::CCNode* hosted = nullptr;
};
