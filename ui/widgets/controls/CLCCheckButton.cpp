#include "ui/widgets/controls/CLCCheckButton.h"

#include "engine/core/CCSprite.h"
#include "engine/core/CCTexture2D.h"
#include "engine/core/extensions/CCScale9Sprite.h"
#include "engine/core/ui/CheckBox.h"
#include "runtime/vqScreenStateServices.h"

using namespace cocos2d;
using cocos2d::extension::CCScale9Sprite;

namespace {

void Fill(CCSprite* sprite, const CCSize& box) {
    CCSize image = sprite->getTexture() ? sprite->getTexture()->getContentSize() : sprite->getContentSize();
    if (image.width > 0 && image.height > 0)
        sprite->setScale(box.width / image.width, box.height / image.height);
    sprite->setContentSize(box);
}

void PlaceHidden(CCNode* node) {
    node->ignoreAnchorPointForPosition(false);
    node->setAnchorPoint(CCPointZero);
    node->setPosition(CCPointZero);
    node->setVisible(false);
}

CCScale9Sprite* MakeScale9(const std::string& path, const CCRect* capInsets) {
    CCScale9Sprite* sprite = CCScale9Sprite::create(path.c_str());
    if (!sprite)
        return nullptr;
    if (capInsets)
        sprite->setCapInsets(*capInsets);
    const CCPoint scales = GetScreenStateServices().GetLayoutScales();
    sprite->setScale(scales.x, scales.y);
    PlaceHidden(sprite);
    return sprite;
}

void SetScale9Size(CCScale9Sprite* sprite, const CCSize& size) {
    if (sprite->getScaleX() > 0 && sprite->getScaleY() > 0)
        sprite->setPreferredSize(CCSize(size.width / sprite->getScaleX(), size.height / sprite->getScaleY()));
}

}  // namespace

CLCCheckButton::CLCCheckButton() {
    typeCode = kTypeCode;
}

void CLCCheckButton::RegisterTouch() {
    AddTouchNode(this, this, touchnode_selector(CLCCheckButton::OnCheckTouch), false);
}

void CLCCheckButton::RemovePictures() {
    for (int i = 0; i < kPictures; ++i) {
        if (sprites[i])
            sprites[i]->removeFromParentAndCleanup(true);
        if (scale9Sprites[i])
            scale9Sprites[i]->removeFromParentAndCleanup(true);
        sprites[i] = nullptr;
        scale9Sprites[i] = nullptr;
    }
    RemoveAllTouchNodes();
}

void CLCCheckButton::AddPlainSprites(GLubyte opacity) {
    for (int i = 0; i < kPictures; ++i) {
        if (paths[i].empty())
            continue;
        CCSprite* sprite = CCSprite::create(paths[i].c_str());
        if (!sprite)
            continue;
        Fill(sprite, getContentSize());
        sprite->setOpacity(opacity);
        PlaceHidden(sprite);
        addChild(sprite);
        sprites[i] = sprite;
    }
}

bool CLCCheckButton::InitWithImages(const char* backgroundImage, const char* pressedImage,
                                    const char* checkedImage, CCSize size) {
    RemovePictures();
    lazyBuild = false;
    ignoreAnchorPointForPosition(false);
    setAnchorPoint(CCPointZero);
    setPosition(CCPointZero);
    setContentSize(size);
    setOpacity(0);
    contentNode = nullptr;
    backgroundNode = nullptr;
    paths[kBackground] = backgroundImage ? backgroundImage : "";
    paths[kPressedBackground] = pressedImage ? pressedImage : "";
    paths[kChecked] = checkedImage ? checkedImage : "";
    paths[kDisabledBackground].clear();
    if (!disabled)
        RegisterTouch();
    AddPlainSprites(255);
    UpdateState();
    return true;
}

void CLCCheckButton::SetChecked(bool check) {
    checked = check;
    UpdateState();
}

CCNode* CLCCheckButton::PictureOf(Picture picture) {
    if (nineSlice && scale9Sprites[picture])
        return scale9Sprites[picture];
    return sprites[picture];
}

void CLCCheckButton::UpdateState() {
    for (int i = 0; i < kPictures; ++i) {
        if (sprites[i])
            sprites[i]->setVisible(false);
        if (scale9Sprites[i])
            scale9Sprites[i]->setVisible(false);
    }
    CCNode* shown = GetShownPicture();
    if (shown)
        shown->setVisible(true);
}

CCNode* CLCCheckButton::GetShownPicture() {
    // A checked button shows its checked picture alone, not over its background.
    if (disabled && checked && sprites[kDisabledChecked])
        return PictureOf(kDisabledChecked);
    if (disabled)
        return PictureOf(kDisabledBackground);
    if (pressed && sprites[kPressedBackground])
        return PictureOf(kPressedBackground);
    if (checked && sprites[kChecked])
        return PictureOf(kChecked);
    return PictureOf(kBackground);
}

void CLCCheckButton::SetEnabled(bool enabled) {
    if (enabled)
        RegisterTouch();
    else
        RemoveTouchNode(this);
    disabled = !enabled;
    if (disabled)
        pressed = false;
    UpdateState();
}

void CLCCheckButton::SetCapInsets(const CCRect* insets) {
    nineSlice = insets != nullptr;
    for (CCScale9Sprite* sprite : scale9Sprites) {
        if (sprite && insets)
            sprite->setCapInsets(*insets);
    }
    UpdateState();
}

void CLCCheckButton::SetButtonSize(const CCSize& size) {
    setContentSize(size);
    if (backgroundNode)
        backgroundNode->setContentSize(size);
    for (CCSprite* sprite : sprites) {
        if (sprite)
            Fill(sprite, size);
    }
    for (CCScale9Sprite* sprite : scale9Sprites) {
        if (sprite)
            SetScale9Size(sprite, size);
    }
}

void CLCCheckButton::OnCheckTouch(CCNode*, int phase) {
    if (disabled)
        return;
    switch (phase) {
        case kTouchNodeBegan:
        case kTouchNodeMovedInside:
            pressed = true;
            break;
        case kTouchNodeReleased:
        case kTouchNodeMovedOutside:
            pressed = false;
            break;
        case kTouchNodeTapped:
            pressed = false;
            if (!manualCheck)
                checked = !checked;
            break;
        default:
            return;
    }
    UpdateState();
    if (phase == kTouchNodeTapped)
        event.Fire(kEventClicked, this, nullptr);
}

bool CLCCheckButton::InitFromWidget(ui::Widget* widget, const CCPoint& offset) {
    auto* box = dynamic_cast<ui::CheckBox*>(widget);
    if (!box)
        return false;
    RemovePictures();
    const CCPoint anchorOffset = PlaceOverWidget(widget, offset);
    setOpacity(widget->getOpacity());
    setColor(widget->getColor());
    backgroundNode = nullptr;
    contentNode = nullptr;
    checked = box->getSelectedState();
    disabled = !widget->isEnabled();
    // Shown as it is, but taking no touches.
    if (!disabled && !IsWidgetTouchDisabled(GetWidgetBaseName(widget)))
        RegisterTouch();
    paths[kBackground] = box->getBackGroundFileName();
    paths[kPressedBackground] = box->getBackGroundSelectedFileName();
    paths[kDisabledBackground] = box->getBackGroundDisabledFileName();
    paths[kChecked] = box->getFrontCrossFileName();
    paths[kDisabledChecked] = box->getFrontCrossDisabledFileName();
    AddPlainSprites(widget->getOpacity());
    if (sprites[kBackground])
        setOpacity(0);
    for (int i = 0; i < kPictures; ++i) {
        if (paths[i].empty() || scale9Sprites[i])
            continue;
        scale9Sprites[i] = MakeScale9(paths[i], nullptr);
        if (!scale9Sprites[i])
            continue;
        // The background keeps its picture's size; the others cover the control.
        if (i != kBackground)
            SetScale9Size(scale9Sprites[i], getContentSize());
        addChild(scale9Sprites[i]);
    }
    UpdateState();
    return CLCBase::InitFromWidget(widget, anchorOffset);
}

bool CLCCheckButton::CopyFrom(const CLCBase* src) {
    auto* source = dynamic_cast<CLCCheckButton*>(const_cast<CLCBase*>(src));
    if (!source || source == this)
        return CLCBase::CopyFrom(src);
    RemovePictures();
    TakePlaceOf(source);
    checked = source->checked;
    // A copy of a button that takes no touches is a disabled one.
    disabled = source->disabled || IsWidgetTouchDisabled(source->name);
    if (!disabled)
        RegisterTouch();
    for (int i = 0; i < kPictures; ++i)
        paths[i] = source->paths[i];
    AddPlainSprites(255);
    for (int i = 0; i < kPictures; ++i) {
        if (!source->scale9Sprites[i])
            continue;
        CCRect insets = source->scale9Sprites[i]->getCapInsets();
        scale9Sprites[i] = MakeScale9(paths[i], &insets);
        if (!scale9Sprites[i])
            continue;
        SetScale9Size(scale9Sprites[i], getContentSize());
        addChild(scale9Sprites[i]);
    }
    UpdateState();
    return CLCBase::CopyFrom(src);
}
