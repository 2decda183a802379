/*
 * Builds the coloured rectangle from a widget, from another layout or from plain values, and keeps
 * its optional picture matched to it. The picture's path and opacity are the lasting state, and
 * ShowBackgroundPicture makes the sprite anew from them. Every size set here goes through
 * setContentSize, which also rescales the sprite, so the picture follows the box however the size
 * came about.
 */
#include "ui/widgets/base/CLCLayout.h"

#include "engine/core/CCArray.h"
#include "engine/core/CCSprite.h"
#include "engine/core/ui/Layout.h"

#include <algorithm>

using namespace cocos2d;

CLCLayout::CLCLayout() {
    typeCode = kTypeCode;
    gap = borderGap = lrBorderGap = tbBorderGap = 0;
}

bool CLCLayout::InitFromWidget(ui::Widget* widget, const CCPoint& offset) {
    CCPoint anchorOffset = PlaceOverWidget(widget, offset);
    TakeWidgetBackground(widget);
    if (auto* panel = dynamic_cast<ui::Layout*>(widget)) {
        bgImagePath = panel->getBackGroundImageFileName();
        // The clamp comes before the narrowing cast: an opacity of 300 becomes 255, where the cast
        // alone would wrap it to 44.
        bgImageOpacity = static_cast<GLubyte>(std::clamp(panel->getBackGroundImageOpacity(), 0, 255));
    }
    if (!CLCBase::InitFromWidget(widget, anchorOffset))
        return false;
    // Raises the children by one, so one at z-order 0 goes to 1 and stays above the picture, which
    // is added at 0. This must run before ShowBackgroundPicture, or the sprite would be raised
    // with them.
    CCArray* children = getChildren();
    for (unsigned i = 0; children && i < children->count(); ++i) {
        auto* child = static_cast<CCNode*>(children->objectAtIndex(i));
        reorderChild(child, child->getZOrder() + 1);
    }
    ShowBackgroundPicture();
    return true;
}

// A source that is not a layout skips the layout fields and gets the base copy alone. The cast
// below removes const just to call the node getters; the source is not written to.
bool CLCLayout::CopyFrom(const CLCBase* src) {
    auto* source = dynamic_cast<const CLCLayout*>(src);
    if (source) {
        auto* from = const_cast<CLCLayout*>(source);
        gap = source->gap;
        borderGap = source->borderGap;
        lrBorderGap = source->lrBorderGap;
        tbBorderGap = source->tbBorderGap;
        ignoreAnchorPointForPosition(false);
        setContentSize(from->getContentSize());
        setPosition(from->getPosition());
        setAnchorPoint(from->getAnchorPoint());
        setColor(from->getColor());
        setOpacity(from->getOpacity());
        layerColor = source->layerColor;
        bgImagePath = source->bgImagePath;
        bgImageOpacity = source->bgImageOpacity;
        ShowBackgroundPicture();
    }
    return CLCBase::CopyFrom(src);
}

void CLCLayout::setContentSize(const CCSize& size) {
    // A negative side becomes 0, so (-5, 20) is stored as (0, 20) and the picture never gets a
    // mirrored scale.
    CLCBase::setContentSize(CCSize(std::max(0.0f, size.width), std::max(0.0f, size.height)));
    FitBackgroundPicture();
}

void CLCLayout::Clear() {
    CLCBase::Clear();
    // This pointer holds no reference of its own, so it must not outlive the child. The path and
    // opacity stay, and ShowBackgroundPicture can make the sprite again from them.
    m_pBgSprite = nullptr;
}

CLCLayout* CLCLayout::CreateClear(const CCSize& size) {
    CLCLayout* layout = create();
    if (!layout || !layout->InitWithSize(size, CCPointZero, ccWHITE))
        return nullptr;
    // Has to follow InitWithSize, which sets the opacity to 255.
    layout->setOpacity(0);
    return layout;
}

bool CLCLayout::InitWithSize(const CCSize& size, const CCPoint& position, const ccColor3B& color) {
    gap = borderGap = lrBorderGap = tbBorderGap = 0;
    ignoreAnchorPointForPosition(false);
    setAnchorPoint(CCPointZero);
    setPosition(position);
    setContentSize(size);
    setColor(color);
    layerColor = color;
    setOpacity(255);
    if (m_pBgSprite) {
        m_pBgSprite->removeFromParentAndCleanup(true);
        m_pBgSprite = nullptr;
    }
    lazyBuild = false;
    return true;
}

void CLCLayout::SetBackgroundImage(const std::string& path) {
    bgImagePath = path;
    ShowBackgroundPicture();
}

void CLCLayout::ShowBackgroundPicture() {
    // The old sprite goes first, so an empty path or a picture that cannot be created leaves no
    // sprite and a null pointer.
    if (m_pBgSprite) {
        m_pBgSprite->removeFromParentAndCleanup(true);
        m_pBgSprite = nullptr;
    }
    if (bgImagePath.empty())
        return;
    m_pBgSprite = CCSprite::create(bgImagePath.c_str());
    if (!m_pBgSprite)
        return;
    m_pBgSprite->ignoreAnchorPointForPosition(false);
    m_pBgSprite->setAnchorPoint(CCPointZero);
    m_pBgSprite->setPosition(CCPointZero);
    m_pBgSprite->setOpacity(bgImageOpacity);
    addChild(m_pBgSprite, 0);
    FitBackgroundPicture();
}

void CLCLayout::FitBackgroundPicture() {
    if (!m_pBgSprite)
        return;
    CCSize picture = m_pBgSprite->getContentSize();
    CCSize box = getContentSize();
    // Each axis is scaled by itself, so proportions are not kept: a 100 x 50 picture in a 300 x
    // 100 box gets scales 3 and 2. A picture side of 0 gives scale 0 instead of a division by
    // zero.
    m_pBgSprite->setScaleX(picture.width > 0 ? box.width / picture.width : 0);
    m_pBgSprite->setScaleY(picture.height > 0 ? box.height / picture.height : 0);
}
