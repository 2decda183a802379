/*
 * Swaps a tag's pictures for a menu, with the visibility of the tag's children as the only record
 * that a menu is open. Open hides the children and adds the menu next to them; the tag then counts
 * as open until ShowTag makes them visible again, which Open does not arrange itself.
 */
#include "ui/widgets/content/vqTagMenu.h"

#include "engine/core/CCArray.h"
#include "engine/core/CCNode.h"
#include "ui/widgets/content/CExpandNode.h"
#include "ui/widgets/content/CHorImageMenu.h"

using namespace cocos2d;

namespace vqTagMenu {
namespace {

void ShowChildren(CCNode* node, bool visible) {
    CCArray* children = node ? node->getChildren() : nullptr;
    for (unsigned i = 0; children && i < children->count(); ++i)
        static_cast<CCNode*>(children->objectAtIndex(i))->setVisible(visible);
}

}  // namespace

bool IsOpen(CCNode* tag) {
    CCArray* children = tag ? tag->getChildren() : nullptr;
    for (unsigned i = 0; children && i < children->count(); ++i) {
        // One hidden child is enough, so hiding a child for another reason also blocks Open.
        if (!static_cast<CCNode*>(children->objectAtIndex(i))->isVisible())
            return true;
    }
    return false;
}

CHorImageMenu* Open(CCNode* tag, const Items& items, CCObject* target, SEL_EventHandler handler, void* userData) {
    if (!tag || IsOpen(tag))
        return nullptr;
    CHorImageMenu* menu = CHorImageMenu::create();
    for (const auto& [icon, id] : items)
        menu->AddItem(icon, id);
    menu->SetDefaultCaps(nullptr, nullptr, nullptr);
    menu->Build();
    menu->setPosition(CCPointZero);
    menu->SetHandler(target, handler, userData);
    // Must come before addChild, or the new menu would be hidden along with the pictures.
    ShowChildren(tag, false);
    tag->addChild(menu);
    CExpandNode::create()->Reveal(kSeconds, menu, CExpandNode::kLeftEdge);
    return menu;
}

void ShowTag(CCNode* tag) {
    ShowChildren(tag, true);
}

}  // namespace vqTagMenu
