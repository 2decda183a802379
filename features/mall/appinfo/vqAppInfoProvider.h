#pragma once

#include "app/public/vqMallServices.h"

// The app detail page the home page opens for an app the mall shows.
class vqAppInfoProvider : public vqMallServices {
public:
    cocos2d::CCScene* CreateAppInfoScene() override;
};
