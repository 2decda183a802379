#pragma once

#include "app/public/vqTalentShowServices.h"

// What the talent show offers lower layers: its publishing editor.
class vqTalentShowProvider : public vqTalentShowServices {
public:
    bool HasArtShowEditor() override { return true; }
    cocos2d::CCScene* CreateArtShowEditScene() override;
};
