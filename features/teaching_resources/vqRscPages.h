#pragma once

#include "features/teaching_resources/home/vqRscPageServices.h"

// The library's own pages as the home opens them.
class vqRscPages : public vqRscPageServices {
public:
    cocos2d::CCLayer* CreatePersonalPage() override;
    cocos2d::CCLayer* CreateAuditPage() override;
    cocos2d::CCLayer* CreateEditScene() override;
};
