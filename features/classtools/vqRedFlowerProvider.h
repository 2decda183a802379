#pragma once

#include "app/public/vqRedFlowerServices.h"

// The class tools' screen for giving red flowers, for the shell's hot key, the teaching tools and the
// classroom's pages.
class vqRedFlowerProvider : public vqRedFlowerServices {
public:
    cocos2d::CCScene* CreateGiveRedFlowersScene() override;
    cocos2d::CCScene* CreateRedFlowerScene(int classId, const std::vector<int>& studentIds,
                                           const char* reason) override;
};
