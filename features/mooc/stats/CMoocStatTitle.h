#pragma once

#include "ui/widgets/base/CLCBase.h"

#include <string>

// The title of a statistics level in bold; below the root a back arrow at its left fires kEventBack.
class CMoocStatTitle : public CLCBase {
public:
    enum Event { kEventBack = 2001 };

    CREATE_FUNC(CMoocStatTitle);

    void SetTitle(const std::string& title, bool withBack, float width);
    bool BuildContent() override;
    void OnBackTouch(cocos2d::CCNode* node, int phase);

    std::string text;
    bool withBack = false;
    cocos2d::CCNode* backArrow = nullptr;
};
