/*
 * Builds one menu button on demand and keeps it until its picture file changes. GetSprite compares
 * the path from ImagePath with the one last loaded, so flipping the toggle takes effect at the
 * next GetSprite call. SetState works on the highlight layer inside the picture and remembers the
 * state for a later rebuild.
 */
#include "features/ebook/scene/CBarMenuItemInfo.h"

#include "engine/core/CCLayerColor.h"
#include "engine/core/CCSprite.h"
#include "engine/core/CCTexture2D.h"

using namespace cocos2d;

namespace {

// Children with a negative order draw before their parent's own picture, so the mark lies under
// the picture and the highlight under the mark.
constexpr int kMoreMarkZ = -1;
constexpr int kHighlightZ = -2;

}  // namespace

CBarMenuItemInfo* CBarMenuItemInfo::create(int parentId, const std::string& name, int id, int visible,
                                           int flags) {
    auto* item = new CBarMenuItemInfo();
    item->parentId = parentId;
    item->imageName = name;
    item->id = id;
    item->visible = visible;
    item->flags = flags;
    // Both flags are needed: 8 + 32 starts on, while 32 alone starts off.
    item->toggled = (flags & kToggle) && (flags & kStartsOn);
    item->autorelease();
    return item;
}

CBarMenuItemInfo::~CBarMenuItemInfo() {
    if (sprite)
        sprite->release();
}

std::string CBarMenuItemInfo::ImagePath() const {
    return "ui/teachtool/" + imageName + (IsToggle() && toggled ? "_on" : "") + ".png";
}

CCSprite* CBarMenuItemInfo::GetSprite() {
    const std::string path = ImagePath();
    if (sprite && path == imagePath)
        return sprite;
    // The highlight is a child of the old picture, so its pointer must go together with it.
    if (sprite) {
        sprite->removeFromParent();
        sprite->release();
        sprite = nullptr;
        highlight = nullptr;
    }
    // The path is stored even when loading fails; the null sprite then makes the next call try
    // again.
    imagePath = path;
    sprite = CCSprite::create(path.c_str());
    if (!sprite)
        return nullptr;
    sprite->retain();
    sprite->getTexture()->setAliasTexParameters();
    const CCSize size = sprite->getContentSize();
    if (flags & kSubMenu) {
        if (CCSprite* mark = CCSprite::create("ui/teachtool/cbmore.png")) {
            mark->setPosition(ccp(size.width / 2, size.height / 2));
            mark->setFlipX((flags & kMirrored) != 0);
            sprite->addChild(mark, kMoreMarkZ);
        }
    }
    highlight = CCLayerColor::create(ccc4(255, 255, 255, 0), size.width, size.height);
    sprite->addChild(highlight, kHighlightZ);
    // The new highlight starts transparent, so a button rebuilt while pressed needs its state put
    // back.
    SetState(state);
    return sprite;
}

void CBarMenuItemInfo::SetState(int newState) {
    state = newState;
    if (highlight) {
        highlight->setOpacity(state == kPressed ? kPressedOpacity : 0);
        // Unpressed, it would still be drawn every frame, for nothing.
        highlight->setVisible(state == kPressed);
    }
}
