/*
 * Shows one picture at a time out of three, for the normal, selected and disabled states, and
 * carries an optional label and sub-menu. Sprites are loaded when their state is first shown, then
 * retained so that they survive being taken off the item. SetState swaps the picture and sets the
 * content size, which the bar's Layout reads. An opened sub-menu becomes a child of the item,
 * placed on the side chosen by the item's position on the screen.
 */
#include "features/teachtool/board/menu/CMenuItemCC.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCSprite.h"
#include "engine/core/CCTexture2D.h"
#include "features/teachtool/board/menu/CMenuBarCC.h"
#include "runtime/vqScreenStateServices.h"

using cocos2d::CCPoint;

namespace {

// Lets AddLabelTo find the label it added to a sprite earlier.
constexpr int kLabelTag = 77;

}  // namespace

CMenuItemCC* CMenuItemCC::create() {
    auto* item = new CMenuItemCC();
    if (!item->init()) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

CMenuItemCC::~CMenuItemCC() {
    for (cocos2d::CCSprite*& sprite : sprites) {
        if (sprite != nullptr) {
            sprite->release();
        }
    }
    if (subMenu != nullptr) {
        subMenu->release();
    }
}

// Detaches an open sub-menu whenever the item leaves the screen, so it is not still open when the
// item is added again.
void CMenuItemCC::onExit() {
    if (subMenu != nullptr && subMenu->getParent() != nullptr) {
        subMenu->removeFromParent();
    }
    cocos2d::CCLayer::onExit();
}

bool CMenuItemCC::Init(int itemId, const char* imagePath, const char* selectedPath, const char* disabledPath,
                       float itemScale) {
    if (imagePath == nullptr || *imagePath == 0) {
        return false;
    }
    id = itemId;
    image = imagePath;
    selectedImage = selectedPath != nullptr ? selectedPath : "";
    disabledImage = disabledPath != nullptr ? disabledPath : "";
    scale = itemScale;
    // Loads the normal picture at once, so Init fails if it cannot be shown, and a successful item
    // has a size before its first layout.
    return SetState(kNormal);
}

cocos2d::CCSprite* CMenuItemCC::SpriteFor(int pictureState) {
    // A reference to the slot, so the assignments below fill the cache. The state must be 1 to 3,
    // which SetState checks first. A failed load leaves the slot null and is tried again on the
    // next call.
    cocos2d::CCSprite*& sprite = sprites[pictureState - 1];
    if (sprite != nullptr) {
        return sprite;
    }
    const std::string& wanted = pictureState == kSelected   ? selectedImage
                                : pictureState == kDisabled ? disabledImage
                                                            : image;
    sprite = cocos2d::CCSprite::create((wanted.empty() ? image : wanted).c_str());
    // A state picture that does not load falls back to the normal one, as does an empty path.
    if (sprite == nullptr && !wanted.empty()) {
        sprite = cocos2d::CCSprite::create(image.c_str());
    }
    if (sprite != nullptr) {
        sprite->retain();
        AddLabelTo(sprite, pictureState);
    }
    return sprite;
}

void CMenuItemCC::AddLabelTo(cocos2d::CCSprite* sprite, int pictureState) {
    // The old label goes first, so a new text replaces it and an empty text leaves the sprite
    // bare.
    if (cocos2d::CCNode* old = sprite->getChildByTag(kLabelTag)) {
        old->removeFromParent();
    }
    if (label.empty()) {
        return;
    }
    cocos2d::CCLabelTTF* text =
        cocos2d::CCLabelTTF::create(label.c_str(), "\xE5\xAE\x8B\xE4\xBD\x93", labelFontSize * scale);
    if (text != nullptr) {
        text->setColor(labelColours[pictureState - 1]);
        text->setPosition(labelPosition);
        sprite->addChild(text, 0, kLabelTag);
    }
}

bool CMenuItemCC::SetState(int newState) {
    // Stored before the range check: a state without a picture returns false and leaves the sprite
    // alone, but the bar still reads it from this field.
    state = newState;
    if (newState < kNormal || newState > kDisabled) {
        return false;
    }
    cocos2d::CCSprite* chosen = SpriteFor(newState);
    if (chosen == nullptr) {
        return false;
    }
    for (cocos2d::CCSprite* sprite : sprites) {
        if (sprite != nullptr && sprite->getParent() == this) {
            sprite->removeFromParent();
        }
    }
    chosen->setScale(scale);
    if (cocos2d::CCTexture2D* texture = chosen->getTexture()) {
        // Unscaled pictures are drawn with hard pixels, scaled ones are smoothed. The setting
        // belongs to the texture, so other sprites sharing it are affected too.
        if (scale == 1) {
            texture->setAliasTexParameters();
        } else {
            texture->setAntiAliasTexParameters();
        }
    }
    const cocos2d::CCSize& size = chosen->getContentSize();
    // The sprite reports its size before scaling, so 80 by 60 at scale 0.5 makes an item of 40 by
    // 30.
    setContentSize(cocos2d::CCSize(size.width * scale, size.height * scale));
    chosen->setAnchorPoint(CCPoint(0, 0));
    chosen->setPosition(CCPoint(0, 0));
    addChild(chosen);
    return true;
}

void CMenuItemCC::SetLabel(const char* text, cocos2d::ccColor3B normal, cocos2d::ccColor3B chosen,
                           cocos2d::ccColor3B disabled, const CCPoint& position, float fontSize) {
    label = text != nullptr ? text : "";
    labelColours[0] = normal;
    labelColours[1] = chosen;
    labelColours[2] = disabled;
    labelPosition = position;
    labelFontSize = fontSize;
    // Only sprites already loaded are relabelled here; the others get the stored label when
    // SpriteFor creates them.
    for (int i = 0; i < 3; ++i) {
        if (sprites[i] != nullptr) {
            AddLabelTo(sprites[i], i + 1);
        }
    }
}

void CMenuItemCC::SetSubMenu(CMenuBarCC* menu) {
    // Retaining the new menu before releasing the old one keeps it alive when both are the same
    // object.
    if (menu != nullptr) {
        menu->retain();
    }
    if (subMenu != nullptr) {
        if (subMenu->getParent() != nullptr) {
            subMenu->removeFromParent();
        }
        subMenu->release();
    }
    subMenu = menu;
}

bool CMenuItemCC::OpenSubMenu(bool sideways) {
    if (subMenu == nullptr || getParent() == nullptr) {
        return false;
    }
    float spacing = GetScreenStateServices().GetDesignScales().y * 10;
    // Laid out first because the position depends on the menu's current size.
    subMenu->Layout();
    const cocos2d::CCSize& sub = subMenu->getContentSize();
    const cocos2d::CCSize& own = getContentSize();
    CCPoint at = convertToWorldSpace(CCPoint(0, 0));
    float frameWidth = cocos2d::CCDirector::sharedDirector()->getVisibleSize().width;
    if (sideways) {
        // Opens toward the side with more room. In a frame 1000 wide, an item 100 wide at 700 has
        // 700 on its left and 200 on its right, so a menu 150 wide with spacing 10 goes to -160.
        bool left = at.x > frameWidth - (at.x + own.width);
        subMenu->setPosition(CCPoint(left ? -sub.width - spacing : own.width + spacing, 0));
    } else {
        // Opens downward only if the space under the item exceeds one and a half menu heights: a
        // menu 100 high needs more than 150, otherwise it goes above.
        bool below = at.y > 1.5f * sub.height;
        subMenu->setPosition(CCPoint(0, below ? -sub.height - spacing : own.height + spacing));
    }
    // A menu that is still attached is only moved, since a node with a parent must not be added
    // again.
    if (subMenu->getParent() == nullptr) {
        addChild(subMenu, 100);
    }
    return true;
}
