/*
 * Puts a tappable plus or minus icon on a switch row. The base class has to build the row first,
 * because the icon is sized from contentNode and added to it; a tap then flips the flag and fires
 * the event, and AddExpandIcon picks the matching picture when the row is next built.
 */
#include "features/classtools/CExpandableSwitch.h"

#include "engine/core/CCSprite.h"

using namespace cocos2d;

namespace {

constexpr int kTouchEnded = 2;

}  // namespace

bool CExpandableSwitch::BuildContent() {
    // Cleared before anything can return, so a build that adds no icon leaves no pointer to an
    // earlier one.
    expander = nullptr;
    if (!CLCSwitchs::BuildContent())
        return false;
    AddExpandIcon();
    return true;
}

void CExpandableSwitch::AddExpandIcon() {
    if (!showExpander)
        return;
    CCSprite* icon = CCSprite::create(expanded ? kCollapseIcon : kExpandIcon);
    if (!icon || !contentNode)
        return;
    // On the content node, at its right end, as high as the row.
    const CCSize size = contentNode->getContentSize();
    const float side = size.height;
    const float own = icon->getContentSize().height;
    icon->setScale(own > 0 ? side / own : 1);
    icon->setPosition(CCPoint(size.width - borderGap - side / 2, side / 2));
    contentNode->addChild(icon);
    AddTouchNode(icon, this, touchnode_selector(CExpandableSwitch::OnExpanderTouched), false);
    expander = icon;
}

void CExpandableSwitch::OnExpanderTouched(CCNode*, int phase) {
    if (phase != kTouchEnded)
        return;
    expanded = !expanded;
    event.Fire(kEventExpand, this, reinterpret_cast<void*>(static_cast<intptr_t>(layoutOrder)));
}
