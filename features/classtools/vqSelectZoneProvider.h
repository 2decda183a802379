#pragma once

#include "ui/widgets/base/vqClassToolServices.h"

// Registered by the programs: makes the zone selection screen of the class tools. The member selector
// of single classes is not made here.
class vqSelectZoneProvider : public vqClassToolServices {
public:
    cocos2d::CCLayer* CreateSelectZone() override;
};
