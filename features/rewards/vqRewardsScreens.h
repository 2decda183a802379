#pragma once

#include "app/public/vqRewardsServices.h"

// The rewards' screens other features open: the red-flower list (with "CurClassID" set for one class) and the
// red-star list, and the daily sign-in.
class vqRewardsScreens : public vqRewardsServices {
public:
    cocos2d::CCScene* CreateFlowerListScene() override;
    cocos2d::CCScene* CreateRedStarListScene() override;
    cocos2d::CCScene* CreateSignInScene() override;
    cocos2d::CCScene* CreateSignInTeacherScene() override;
};
