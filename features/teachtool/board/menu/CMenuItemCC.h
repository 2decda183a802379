#pragma once

#include "engine/core/CCLayer.h"
#include "runtime/CVQEvent.h"

#include <string>

namespace cocos2d {
class CCSprite;
}
class CMenuBarCC;

// One picture item of an in-scene menu bar: a normal, a selected and a disabled picture, an optional
// label and an optional sub-menu shown beside it.
class CMenuItemCC : public cocos2d::CCLayer, public CVQEvent {
public:
    enum State { kNormal = 1, kSelected = 2, kDisabled = 3, kHidden = 4 };

    static CMenuItemCC* create();
    ~CMenuItemCC() override;
    void onExit() override;

    // False for an empty image path or a picture that cannot be loaded.
    bool Init(int itemId, const char* imagePath, const char* selectedPath, const char* disabledPath,
              float itemScale);
    bool SetState(int newState);
    void SetLabel(const char* text, cocos2d::ccColor3B normal, cocos2d::ccColor3B chosen,
                  cocos2d::ccColor3B disabled, const cocos2d::CCPoint& position, float fontSize);
    // Beside the item when sideways (a one-column bar), else below or above it. False without a sub-menu
    // or a parent.
    bool OpenSubMenu(bool sideways);
    void SetSubMenu(CMenuBarCC* menu);

    int state = kNormal;
    int id = 0;
    CMenuBarCC* subMenu = nullptr;
    bool closesBar = true;
    bool opensOnlyWhenSelected = false;
    std::string image, selectedImage, disabledImage;
    float scale = 1;
    cocos2d::CCSprite* sprites[3] = {nullptr, nullptr, nullptr};
    std::string label;
    float labelFontSize = 0;
    cocos2d::ccColor3B labelColours[3] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    cocos2d::CCPoint labelPosition;

private:
    cocos2d::CCSprite* SpriteFor(int pictureState);
    void AddLabelTo(cocos2d::CCSprite* sprite, int pictureState);
};
