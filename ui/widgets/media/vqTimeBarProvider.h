#pragma once

#include "ui/common/vqTimeBarServices.h"

// Makes the media time bars that controls show under their content.
class vqTimeBarProvider : public vqTimeBarServices {
public:
    cocos2d::CCNode* CreateTimeBar(const vqTimeBarLayout& layout) override;
};
