#include "features/schoolmgr/vqSchoolLayoutTools.h"

#include "engine/core/CCArray.h"
#include "engine/core/CCNode.h"
#include "engine/core/extensions/CCScale9Sprite.h"
#include "ui/widgets/base/CLCBase.h"

using namespace cocos2d;

namespace {

constexpr int kBackgroundZOrder = -1;

}  // namespace

void vqSchoolLayoutTools::MoveChildrenDown(CCNode* node, float amount) {
    CCArray* children = node ? node->getChildren() : nullptr;
    for (unsigned i = 0; children && i < children->count(); ++i) {
        auto* child = static_cast<CCNode*>(children->objectAtIndex(i));
        child->setPositionY(child->getPositionY() - amount);
    }
}

void vqSchoolLayoutTools::SetChildrenZOrder(CCNode* node) {
    CCArray* children = node ? node->getChildren() : nullptr;
    for (unsigned i = 0; children && i < children->count(); ++i)
        static_cast<CCNode*>(children->objectAtIndex(i))->setZOrder(kChildZOrder);
}

// A second call replaces the first background instead of stacking another.
void vqSchoolLayoutTools::SetListMenuButtonBackground(CLCBase* widget, bool) {
    if (!widget)
        return;
    if (CCNode* old = widget->getChildByTag(kBackgroundTag))
        old->removeFromParent();
    auto* background = extension::CCScale9Sprite::create(kListMenuBackground);
    if (!background)
        return;
    background->setAnchorPoint(CCPointZero);
    background->setPosition(CCPointZero);
    background->setPreferredSize(widget->getContentSize());
    widget->addChild(background, kBackgroundZOrder, kBackgroundTag);
}
