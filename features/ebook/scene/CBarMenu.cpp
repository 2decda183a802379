/*
 * Lays out a vertical bar of picture buttons and reports taps to the menu's handler. Items live in
 * two retained lists, top-level ones and those of sub-menus; Layout turns the visible top-level
 * items into child sprites with touch nodes. A tap goes through OnItemTouch, which toggles the
 * item, opens a sub-menu or fires the chosen event. A sub-menu is another CBarMenu that shares the
 * item objects and sends its events back through its parent. Set the size before adding items, and
 * call Layout after adding or hiding them.
 */
#include "features/ebook/scene/CBarMenu.h"

#include "engine/core/CCSprite.h"
#include "runtime/vqScreenStateServices.h"

#include <algorithm>
#include <cstdint>

using namespace cocos2d;

namespace {

constexpr float kGap = 10;
const ccColor3B kSubMenuColour{160, 160, 160};

// The state number itself travels in the pointer argument, so a handler must cast it back and not
// dereference it.
void* StateParam(const CBarMenuItemInfo* item) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(item->state));
}

}  // namespace

CBarMenu* CBarMenu::create() {
    auto* menu = new CBarMenu();
    if (!menu->init()) {
        delete menu;
        return nullptr;
    }
    menu->autorelease();
    return menu;
}

// Open sub-menus have this menu as their handler, so they are cut off first in case something else
// still holds them. The sprites are taken off before the items are released, because they are
// reached through the items.
CBarMenu::~CBarMenu() {
    for (CBarMenu* menu : m_openSubMenus) {
        menu->ClearHandler();
        menu->release();
    }
    RemoveItemSprites();
    for (CBarMenuItemInfo* item : m_items)
        item->release();
    for (CBarMenuItemInfo* item : m_subItems)
        item->release();
}

bool CBarMenu::InitWithSize(const CCSize& size, bool mirrored) {
    setContentSize(size);
    setOpacity(0);
    m_bMirrored = mirrored;
    // A height below 0.1 asks Layout to work out the size from the pictures.
    m_bAutoHeight = size.height < 0.1f;
    return true;
}

bool CBarMenu::AddMenuItem(const char* name, int id, int visible, int flags) {
    return AddSubItem(0, name, id, visible, flags);
}

// An id must be unique across both lists, because Lookup returns the first match. A parentId of 0
// puts the item in the bar itself.
bool CBarMenu::AddSubItem(int parentId, const char* name, int id, int visible, int flags) {
    if (!name || Lookup(id))
        return false;
    return AddItemInfo(CBarMenuItemInfo::create(parentId, name, id, visible, flags));
}

bool CBarMenu::AddItemInfo(CBarMenuItemInfo* item) {
    if (!item)
        return false;
    // The flag is set only at this moment, so InitWithSize has to come before the items are added.
    if (m_bMirrored)
        item->flags |= CBarMenuItemInfo::kMirrored;
    item->retain();
    (item->parentId == 0 ? m_items : m_subItems).push_back(item);
    return true;
}

// Takes the menu's pictures off it, wherever they are now, so a later layout can place them again.
void CBarMenu::RemoveItemSprites() {
    for (CBarMenuItemInfo* item : m_items) {
        // A sub-menu's items are shared, so a picture that now hangs on another menu is left
        // there.
        if (item->sprite && item->sprite->getParent() == this)
            item->sprite->removeFromParent();
    }
}

bool CBarMenu::Layout() {
    CloseSubMenus();
    RemoveAllTouchNodes();
    RemoveItemSprites();
    // Removes whatever still carries the tag, including a child that no item's sprite field leads
    // to.
    while (getChildByTag(kItemTag))
        removeChildByTag(kItemTag);
    std::vector<CCSprite*> sprites;
    float widest = 0;
    float heights = 0;
    for (CBarMenuItemInfo* item : m_items) {
        CCSprite* sprite = item->visible ? item->GetSprite() : nullptr;
        if (!sprite)
            continue;
        if (sprite->getParent())
            sprite->removeFromParent();
        // The sprite carries a plain pointer to its item, which stays valid through the menu's own
        // retain.
        sprite->setUserData(item);
        sprite->setTag(kItemTag);
        sprites.push_back(sprite);
        widest = std::max(widest, sprite->getContentSize().width);
        heights += sprite->getContentSize().height;
    }
    float gap = kGap * GetScreenStateServices().GetDesignScale();
    const int gaps = sprites.empty() ? 0 : static_cast<int>(sprites.size()) - 1;
    float column = heights + static_cast<float>(gaps) * gap;
    if (m_bAutoHeight) {
        // Two gaps of space are left above and two below the column once it is centred.
        setContentSize(CCSize(widest, column + 4 * gap));
    } else if (getContentSize().height < column && gaps > 0) {
        // Shrinks the gaps so that the column fits: three pictures of 40 in a height of 130 leave
        // (130 - 120) / 2 = 5 for each. When the pictures alone are higher than the bar, the gap
        // turns negative and they overlap. At least one gap is needed for the division.
        gap = (getContentSize().height - heights) / static_cast<float>(gaps);
        column = getContentSize().height;
    }
    const float width = getContentSize().width;
    const float height = getContentSize().height;
    // The column stands on a margin twice the bar's width, unless that leaves less above it.
    float top = 2 * width + column;
    // With width 50 and column 140, top starts at 240. A height of 600 leaves 360 above it, which
    // is enough; a height of 300 leaves only 60, less than 100, so the column is centred with its
    // top at 220.
    if (height - top < 2 * width)
        top = (height + column) / 2;
    for (CCSprite* sprite : sprites) {
        const float spriteHeight = sprite->getContentSize().height;
        sprite->setPosition(ccp(width / 2, top - spriteHeight / 2));
        top -= spriteHeight + gap;
        addChild(sprite);
        AddTouchNode(sprite, this, touchnode_selector(CBarMenu::OnItemTouch), false);
    }
    return true;
}

void CBarMenu::OnItemTouch(CCNode* sprite, int phase) {
    auto* item = static_cast<CBarMenuItemInfo*>(sprite->getUserData());
    if (!item)
        return;
    if (phase == kTouchNodeBegan) {
        // Remembered at the start of the touch, since the sub-menu may be gone by the time the tap
        // arrives.
        m_bSubMenuWasOpen = GetOpenSubMenu() != nullptr;
        if (!m_bSubMenuWasOpen)
            item->SetState(CBarMenuItemInfo::kPressed);
    } else if (phase == kTouchNodeTapped) {
        // A tap while a sub-menu is out only puts it away.
        if (m_bSubMenuWasOpen) {
            CloseSubMenus();
            return;
        }
        // The layout below may let the menu's last holder go.
        retain();
        if (!(item->flags & CBarMenuItemInfo::kSticky))
            item->SetState(CBarMenuItemInfo::kNormal);
        if (item->IsToggle()) {
            item->toggled = !item->toggled;
            Layout();
        }
        // OpenSubMenu fires the chosen event itself for an item with a sub-menu, so it is fired
        // here only for the others.
        if (!OpenSubMenu(item->id))
            FireChosen(item);
        release();
    } else if (phase == kTouchNodeReleased && !m_bSubMenuWasOpen) {
        item->SetState(CBarMenuItemInfo::kNormal);
    }
}

bool CBarMenu::FireChosen(CBarMenuItemInfo* item) {
    return Fire(kEventChosen, item, StateParam(item));
}

// False means that the item is not in the bar or has no sub-menu. True means that the tap has been
// dealt with, even if nothing opened, so the caller must not fire again.
bool CBarMenu::OpenSubMenu(int id) {
    CBarMenuItemInfo* item = FindItem(id);
    if (!item || !(item->flags & CBarMenuItemInfo::kSubMenu))
        return false;
    // The handler is asked first; if it answers true, no sub-menu is built.
    if (FireChosen(item))
        return true;
    CBarMenu* menu = create();
    menu->InitWithSize(CCSizeZero, false);
    for (CBarMenuItemInfo* sub : m_subItems) {
        if (sub->parentId != id)
            continue;
        sub->SetState(CBarMenuItemInfo::kNormal);
        // The same item object stands in the sub-menu's column.
        sub->retain();
        // Added directly, because AddItemInfo would file an item with a parent under m_subItems,
        // which Layout does not show. The retain above is matched by the release in the sub-menu's
        // destructor.
        menu->m_items.push_back(sub);
    }
    // The owner was told of the tap already.
    if (menu->m_items.empty())
        return true;
    // The sub-menu has no size until this has run, and the position below depends on it.
    menu->Layout();
    const CCSize size = getContentSize();
    const CCSize subSize = menu->getContentSize();
    const CCPoint centre = item->sprite->getPosition();
    const float itemHeight = item->sprite->getContentSize().height;
    // In a bar 60 wide with the item's centre at 30, a sub-menu 80 wide goes to x = -80 when
    // mirrored and to x = 60 otherwise.
    const float x = m_bMirrored ? centre.x - size.width / 2 - subSize.width : centre.x + size.width / 2;
    // Lines the sub-menu up with the item's upper edge but not below the bar's bottom: an edge at
    // 120 gives y = 30 for a height of 90, and 0 instead of -60 for a height of 180.
    const float y = std::max(0.0f, centre.y + itemHeight / 2 - subSize.height);
    menu->setPosition(ccp(x, y));
    menu->setColor(kSubMenuColour);
    menu->setOpacity(255);
    menu->EnsureTouchPriority(-1);
    menu->SetHandler(this, event_selector(CBarMenu::OnSubMenuEvent), nullptr);
    addChild(menu, 1);
    // This hold belongs to m_openSubMenus, apart from the one as a child; CloseSubMenus or the
    // destructor gives it back.
    menu->retain();
    m_openSubMenus.push_back(menu);
    return true;
}

// Passes a sub-menu's choice on to this menu's own handler. A toggle leaves the sub-menu open so
// that more can be switched. The item outlives the closing because m_subItems retains it.
bool CBarMenu::OnSubMenuEvent(int id, void* p1, void*, void*) {
    if (id != kEventChosen || !p1)
        return false;
    auto* item = static_cast<CBarMenuItemInfo*>(p1);
    if (!item->IsToggle())
        CloseSubMenus();
    return FireChosen(item);
}

void CBarMenu::CloseSubMenus() {
    for (CBarMenu* menu : m_openSubMenus) {
        menu->ClearHandler();
        if (menu->isRunning())
            m_bSubMenuWasOpen = true;
        // It may be answering the tap that closes it.
        menu->autorelease();
        menu->removeFromParent();
    }
    m_openSubMenus.clear();
}

CBarMenu* CBarMenu::GetOpenSubMenu() const {
    return m_openSubMenus.empty() ? nullptr : m_openSubMenus.back();
}

// Searches the bar's own items only; Lookup covers the sub-menu items too.
CBarMenuItemInfo* CBarMenu::FindItem(int id) const {
    for (CBarMenuItemInfo* item : m_items) {
        if (item->id == id)
            return item;
    }
    return nullptr;
}

CBarMenuItemInfo* CBarMenu::Lookup(int id) const {
    if (CBarMenuItemInfo* item = FindItem(id))
        return item;
    for (CBarMenuItemInfo* item : m_subItems) {
        if (item->id == id)
            return item;
    }
    return nullptr;
}

bool CBarMenu::IsItemVisible(int id) const {
    const CBarMenuItemInfo* item = Lookup(id);
    return item && item->visible;
}

// Only the flag changes; the bar looks the same until the next Layout.
bool CBarMenu::SetItemVisible(int id, bool visible) {
    CBarMenuItemInfo* item = Lookup(id);
    if (!item)
        return false;
    item->visible = visible ? 1 : 0;
    return true;
}

bool CBarMenu::SetItemState(int id, int state) {
    CBarMenuItemInfo* item = Lookup(id);
    if (!item)
        return false;
    // Any value other than kPressed is taken as kNormal.
    item->SetState(state == CBarMenuItemInfo::kPressed ? state : CBarMenuItemInfo::kNormal);
    return true;
}

// Sets the toggle without firing the chosen event. An unknown item or one that is no toggle gives
// false; a value already set gives true without a new layout.
bool CBarMenu::SetItemToggled(int id, bool on) {
    CBarMenuItemInfo* item = Lookup(id);
    if (!item || !item->IsToggle())
        return false;
    if (item->toggled == on)
        return true;
    item->toggled = on;
    // A shown picture follows at once.
    if (item->sprite && item->sprite->getParent() == this)
        Layout();
    return true;
}

bool CBarMenu::IsItemToggled(int id) const {
    const CBarMenuItemInfo* item = Lookup(id);
    return item && item->toggled;
}
