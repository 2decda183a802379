/*
 * Keeps menu items in a retained array and turns them into children, touch nodes and positions
 * each time Layout runs, so added items appear only after a Layout call. A tap goes through
 * OnItemClick, which may open or close a sub-menu, then to the listener if it was not used up, and
 * last to AfterItemClick. The bar is the handler of its items' sub-menus and passes their events
 * upward, except the close request of the open one. openSubMenu is a plain pointer; the owning
 * reference is held by the item.
 */
#include "features/teachtool/board/menu/CMenuBarCC.h"

#include "engine/core/CCArray.h"
#include "engine/core/extensions/CCScale9Sprite.h"
#include "features/teachtool/board/menu/CMenuItemCC.h"

#include <algorithm>
#include <cmath>

using cocos2d::CCPoint;

namespace {

constexpr int kTouchPriority = -50;
// The item with this id stays selected when ResetSelection clears the others.
constexpr int kKeepSelected = 1011;
constexpr int kSubMenuCloseMs = 200;

}  // namespace

CMenuBarCC* CMenuBarCC::create() {
    auto* bar = new CMenuBarCC();
    if (!bar->init()) {
        delete bar;
        return nullptr;
    }
    bar->autorelease();
    return bar;
}

CMenuBarCC::CMenuBarCC() {
    items = new cocos2d::CCArray();
    items->init();
}

CMenuBarCC::~CMenuBarCC() {
    unscheduleAllSelectors();
    if (background != nullptr) {
        background->release();
    }
    items->release();
}

bool CMenuBarCC::SetLayout(int perRow, float itemScale) {
    // Any negative count becomes a row limit too long to reach in practice. The new values move
    // nothing until the next Layout, and the scale reaches only items that AddItem creates
    // afterwards.
    itemsPerRow = perRow < 0 ? 99999 : perRow;
    scale = itemScale;
    return true;
}

void CMenuBarCC::SetBackground(const char* path) {
    // Null or an empty path means no background. The old sprite is dropped here and the new one is
    // created by the next Layout.
    backgroundPath = path != nullptr ? path : "";
    if (background != nullptr) {
        background->removeFromParent();
        background->release();
        background = nullptr;
    }
}

bool CMenuBarCC::AddItem(int id, const char* image, const char* selectedImage, const char* disabledImage) {
    CMenuItemCC* item = CMenuItemCC::create();
    if (item == nullptr || !item->Init(id, image, selectedImage, disabledImage, scale)) {
        return false;
    }
    return AddItemObject(item);
}

// The array's reference keeps the item alive while it is hidden and has no parent. Ids are not
// checked for duplicates; FindItem returns the first match.
bool CMenuBarCC::AddItemObject(CMenuItemCC* item) {
    items->addObject(item);
    return true;
}

CMenuItemCC* CMenuBarCC::FindItem(int id) {
    for (unsigned i = 0; i < items->count(); ++i) {
        auto* item = static_cast<CMenuItemCC*>(items->objectAtIndex(i));
        if (item->id == id) {
            return item;
        }
    }
    return nullptr;
}

bool CMenuBarCC::SetSubMenu(int id, CMenuBarCC* menu) {
    CMenuItemCC* item = FindItem(id);
    if (item == nullptr) {
        return false;
    }
    // Must come before the item releases its old menu, or openSubMenu could point to a destroyed
    // bar.
    if (openSubMenu == item->subMenu) {
        openSubMenu = nullptr;
    }
    item->SetSubMenu(menu);
    if (menu != nullptr) {
        menu->SetHandler(this, event_selector(CMenuBarCC::OnSubMenuEvent), nullptr);
    }
    return true;
}

// The result tells whether the id was found, not whether the item had a picture for the state.
// Layout follows because the change can alter the item's size, its visibility and whether it takes
// touches.
bool CMenuBarCC::SetItemState(int id, int state) {
    CMenuItemCC* item = FindItem(id);
    if (item == nullptr) {
        return false;
    }
    item->SetState(state);
    Layout();
    return true;
}

// Listed items all return to the normal state, so an earlier selected or disabled state is lost.
void CMenuBarCC::ShowOnlyItems(const std::vector<int>& ids) {
    for (unsigned i = 0; i < items->count(); ++i) {
        auto* item = static_cast<CMenuItemCC*>(items->objectAtIndex(i));
        bool shown = std::find(ids.begin(), ids.end(), item->id) != ids.end();
        item->SetState(shown ? CMenuItemCC::kNormal : CMenuItemCC::kHidden);
    }
    Layout();
}

void CMenuBarCC::ResetSelection() {
    for (unsigned i = 0; i < items->count(); ++i) {
        auto* item = static_cast<CMenuItemCC*>(items->objectAtIndex(i));
        if (item->state == CMenuItemCC::kSelected && item->id != kKeepSelected) {
            item->SetState(CMenuItemCC::kNormal);
        }
    }
}

void CMenuBarCC::Layout() {
    // Touch nodes are rebuilt from nothing, so items that have become hidden or disabled stop
    // reacting.
    RemoveAllTouchNodes();
    EnableTouchWithPriority(kTouchPriority);
    std::vector<CMenuItemCC*> shown;
    float maxW = 0, maxH = 0;
    for (unsigned i = 0; i < items->count(); ++i) {
        auto* item = static_cast<CMenuItemCC*>(items->objectAtIndex(i));
        if (item->state == CMenuItemCC::kHidden) {
            if (item->getParent() == this) {
                item->removeFromParent();
            }
            continue;
        }
        if (item->getParent() == nullptr) {
            addChild(item);
        }
        if (item->state != CMenuItemCC::kDisabled) {
            AddTouchNode(item, this, touchnode_selector(CMenuBarCC::OnItemTouch), false);
        }
        maxW = std::max(maxW, item->getContentSize().width);
        maxH = std::max(maxH, item->getContentSize().height);
        shown.push_back(item);
    }
    bool oneColumn = itemsPerRow == 1;
    // Room for itemsPerRow items of the greatest width. Three items of 50 by 40 with spacing 10,
    // two per row, give a limit of 130: the second ends exactly there and fits, the third would
    // reach 190 and starts a new row. The bar becomes 130 by 110.
    float rowLimit = (maxW + spacing) * static_cast<float>(itemsPerRow) + spacing;
    float x = spacing, y = -spacing, widest = 0, rowHeight = 0;
    bool rowEmpty = true;
    for (CMenuItemCC* item : shown) {
        float w = std::trunc(item->getContentSize().width), h = item->getContentSize().height;
        if (!rowEmpty && x + w + spacing > rowLimit) {
            widest = std::max(widest, x);
            y -= spacing + rowHeight;
            x = spacing;
            rowEmpty = true;
        }
        // A single column packs items by their own heights; otherwise every row is as tall as the
        // tallest item, and lower ones are centred in it.
        rowHeight = oneColumn ? h : maxH;
        item->setPosition(CCPoint(x, y - (rowHeight - h) / 2 - h));
        x += w + spacing;
        rowEmpty = false;
    }
    widest = std::max(widest, x);
    y -= spacing + rowHeight;
    float height = -y;
    // Rows were placed downward from zero, so their positions are negative. Raising them by the
    // full height puts the bar's origin at its lower left corner; in the example above, the rows
    // move from -50 and -100 to 60 and 10.
    for (CMenuItemCC* item : shown) {
        item->setPosition(item->getPosition() + CCPoint(0, height));
    }
    setContentSize(cocos2d::CCSize(widest, height));
    if (!backgroundPath.empty()) {
        if (background == nullptr) {
            background = cocos2d::extension::CCScale9Sprite::create(backgroundPath.c_str());
            if (background != nullptr) {
                background->retain();
                background->setAnchorPoint(CCPoint(0, 0));
                addChild(background, -1);
            }
        }
        if (background != nullptr) {
            background->setPreferredSize(getContentSize());
        }
    }
}

void CMenuBarCC::OnItemTouch(cocos2d::CCNode* node, int phase) {
    if (phase != kTouchNodeTapped) {
        return;
    }
    auto* item = static_cast<CMenuItemCC*>(node);
    // The id is copied because the listener may remove the item; AfterItemClick looks it up again.
    int id = item->id;
    // The listener may end this bar's owner while the click is handled: the bar stays until the frame ends.
    retain();
    autorelease();
    if (!OnItemClick(id)) {
        Fire(kItemClicked, reinterpret_cast<void*>(static_cast<intptr_t>(id)), this);
    }
    AfterItemClick(id);
}

bool CMenuBarCC::OpenItemSubMenu(CMenuItemCC* item) {
    for (unsigned i = 0; i < items->count(); ++i) {
        auto* other = static_cast<CMenuItemCC*>(items->objectAtIndex(i));
        if (other != item && other->subMenu != nullptr && other->subMenu->getParent() != nullptr) {
            other->subMenu->removeFromParent();
        }
    }
    if (!item->OpenSubMenu(itemsPerRow == 1)) {
        return false;
    }
    // The menu may still be attached with a timed close pending, which would otherwise remove it
    // shortly after this opening.
    item->subMenu->StayOpen();
    openSubMenu = item->subMenu;
    Fire(kSubMenuOpened, reinterpret_cast<void*>(static_cast<intptr_t>(item->id)), this);
    return true;
}

// True means the click was used up by a sub-menu and kItemClicked is not fired. A second click on
// the item whose menu is open just closes it.
bool CMenuBarCC::OnItemClick(int id) {
    CMenuItemCC* item = FindItem(id);
    if (item == nullptr) {
        return false;
    }
    if (item->subMenu == nullptr) {
        CloseSubMenu(0);
        return false;
    }
    if (openSubMenu == item->subMenu && item->subMenu->getParent() != nullptr) {
        CloseSubMenu(0);
        return true;
    }
    CloseSubMenu(0);
    // The first click on such an item is reported to the listener, which can select it; once it is
    // no longer in the normal state, a click opens the menu.
    if (item->opensOnlyWhenSelected && item->state == CMenuItemCC::kNormal) {
        return false;
    }
    OpenItemSubMenu(item);
    return true;
}

void CMenuBarCC::AfterItemClick(int id) {
    CMenuItemCC* item = FindItem(id);
    if (item != nullptr && item->closesBar) {
        Fire(kCloseRequested, reinterpret_cast<void*>(static_cast<intptr_t>(id)), this);
    }
}

void CMenuBarCC::CloseSubMenu(int delayMs) {
    CMenuBarCC* menu = openSubMenu;
    // With a delay the menu stays attached for a while, yet this bar already counts it as closed.
    // A click on its item in that time opens it again and cancels the close.
    openSubMenu = nullptr;
    if (menu != nullptr && menu->CanClose()) {
        menu->CloseAfter(delayMs);
    }
}

void CMenuBarCC::CloseAfter(int delayMs) {
    if (getParent() == nullptr || !CanClose()) {
        return;
    }
    // Drops an earlier timer, so a repeated request restarts the delay. The scheduler takes
    // seconds: 200 ms becomes 0.2.
    StayOpen();
    if (delayMs <= 0) {
        removeFromParent();
        return;
    }
    scheduleOnce(schedule_selector(CMenuBarCC::RemoveLater), delayMs / 1000.0f);
}

void CMenuBarCC::StayOpen() {
    unschedule(schedule_selector(CMenuBarCC::RemoveLater));
}

void CMenuBarCC::RemoveLater(float /*dt*/) {
    if (getParent() != nullptr) {
        removeFromParent();
    }
}

bool CMenuBarCC::OnSubMenuEvent(int event, void* p1, void* p2, void* /*userData*/) {
    // p2 must be the open menu itself; a close request from another bar is passed on. Both
    // pointers were converted to void* from CMenuBarCC*, which matters because the class has two
    // bases with different addresses.
    if (event == kCloseRequested && openSubMenu != nullptr && p2 == openSubMenu) {
        CloseSubMenu(kSubMenuCloseMs);
        return true;
    }
    return Fire(event, p1, p2);
}
