#pragma once

#include "app/public/vqClassSpaceServices.h"

// What the class space offers other features: its screen for a zone.
class vqClassSpaceFeature : public vqClassSpaceServices {
public:
    cocos2d::CCScene* CreateClassSpaceScene(int zoneId) override;
};
