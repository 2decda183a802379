#pragma once

#include "runtime/vqServiceSlot.h"

namespace cocos2d {
class CCNode;
}
class CLCBase;

// The layout helpers of the school management that other screens borrow for their list rows. The program
// registers a provider at start-up; until then nothing is changed.
class vqSchoolManagementServices {
public:
    static constexpr const char* kServiceName = "vqSchoolManagementServices";
    virtual ~vqSchoolManagementServices() = default;

    // Every child of the node moves down by the amount.
    virtual void MoveChildrenDown(cocos2d::CCNode* /*node*/, float /*amount*/) {}
    // Every child of the node goes to z-order 10.
    virtual void SetChildrenZOrder(cocos2d::CCNode* /*node*/) {}
    // The menu button gets the stretchable list-menu background at its own size, under its content.
    virtual void SetListMenuButtonBackground(CLCBase* /*widget*/, bool /*list*/) {}
};

inline vqSchoolManagementServices& GetSchoolManagementServices() {
    return vqServiceSlot<vqSchoolManagementServices>::get();
}
