#pragma once

#include "ui/widgets/base/vqSchoolManagementServices.h"

// The school management's layout helpers, which the certification screens need before the school
// management has its own.
class vqSchoolLayoutTools : public vqSchoolManagementServices {
public:
    static constexpr int kChildZOrder = 10;
    // The background's own tag: -1 is every untagged node's, so looking that up found (and removed) a
    // button's own pictures.
    static constexpr int kBackgroundTag = 0x4C4D;
    static constexpr const char* kListMenuBackground = "ui/BureauManager/list_menu_bg_lashen.png";

    void MoveChildrenDown(cocos2d::CCNode* node, float amount) override;
    void SetChildrenZOrder(cocos2d::CCNode* node) override;
    void SetListMenuButtonBackground(CLCBase* widget, bool list) override;
};
