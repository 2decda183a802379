#pragma once

#include "ui/scene/vqRscServices.h"

// The library as the content editors and picking features reach it: its home and the kind words.
class vqRscLibrary : public vqRscServices {
public:
    cocos2d::CCLayer* CreateNewRscScene() override;
    const char* RscTypeName(int kind) override;
    cocos2d::CCLayer* CreateNewRscShowScene() override;
};
