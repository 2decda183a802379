#pragma once

#include "ui/widgets/base/vqSchoolManagementServices.h"

// The school management's layout helpers, which the certification screens need before the school
// management has its own.
class vqSchoolLayoutTools : public vqSchoolManagementServices {
public:
    static constexpr int kChildZOrder = 10;
    static constexpr const char* kListMenuBackground = "ui/BureauManager/list_menu_bg_lashen.png";

    void MoveChildrenDown(cocos2d::CCNode* node, float amount) override;
    void SetChildrenZOrder(cocos2d::CCNode* node) override;
    void SetListMenuButtonBackground(CLCBase* widget, bool list) override;
};
