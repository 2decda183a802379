#pragma once

#include "engine/core/CCObject.h"

#include <string>

namespace cocos2d {
class CCLayerColor;
class CCSprite;
}  // namespace cocos2d

// One picture button of a bar menu: its picture under "ui/teachtool/", where it sits (top level or under a
// parent item) and how a tap treats it.
class CBarMenuItemInfo : public cocos2d::CCObject {
public:
    enum Flags {
        kSubMenu = 1,    // opens the items under it; shows the "more" mark
        kSticky = 2,     // keeps the pressed look after a tap
        kMirrored = 4,   // the "more" mark faces the other way
        kToggle = 8,     // each tap flips it; its picture gets "_on" while on
        kStartsOn = 32,  // with kToggle
    };
    enum State { kNormal = 1, kPressed = 2 };
    static constexpr int kPressedOpacity = 40;

    static CBarMenuItemInfo* create(int parentId, const std::string& name, int id, int visible, int flags);
    ~CBarMenuItemInfo() override;

    // The picture for the item's look now, made again only when its file changes; the item keeps it.
    cocos2d::CCSprite* GetSprite();
    std::string ImagePath() const;
    void SetState(int newState);
    bool IsToggle() const { return (flags & kToggle) != 0; }

    cocos2d::CCSprite* sprite = nullptr;  // retained
    cocos2d::CCLayerColor* highlight = nullptr;
    std::string imageName;
    std::string imagePath;
    int parentId = 0;
    int id = 0;
    int visible = 1;
    int state = kNormal;
    int flags = 0;
    bool toggled = false;

private:
    CBarMenuItemInfo() = default;
};
