#pragma once

#include "ui/widgets/base/CLCBase.h"

namespace cocos2d {
class CCNode;
}

// Above a course's orders: two outlined boxes, the number of orders and their sum, spread evenly across
// the row.
class CMoocOrderSummary : public CLCBase {
public:
    CREATE_FUNC(CMoocOrderSummary);

    void SetSummary(int count, float sum, float width);
    bool BuildContent() override;
    // A white box outlined in orange holding the icon and the text side by side.
    cocos2d::CCNode* MakeBox(const char* icon, const std::string& text);

    int count = 0;
    float sum = 0;
};
