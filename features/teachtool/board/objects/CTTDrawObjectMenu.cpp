// The object menu of a whiteboard object: a bar of picture items under the selected object, with the line
// and fill sub-bars; style commands are carried out here, the others go to the board as events.
#include "engine/core/CCDirector.h"
#include "engine/core/CCEGLView.h"
#include "engine/core/CCSprite.h"
#include "features/teachtool/board/menu/CMenuBarCC.h"
#include "features/teachtool/board/menu/CMenuItemCC.h"
#include "features/teachtool/board/objects/CTTDrawObjectBase.h"
#include "features/teachtool/board/objects/vqDrawColors.h"

#include <algorithm>
#include <cstdint>
#include <string>

using cocos2d::CCPoint;

namespace {

constexpr const char* kMenuBackground = "ui/teachtool/new/bg9.png";
constexpr float kMenuSpacing = 15;
constexpr float kDesignWidth = 1920;

std::string picture(const char* name) {
    return std::string("ui/teachtool/new/object/") + name + ".png";
}

// Shrinks the bar in proportion on frames narrower than the design width but never enlarges it:
// 960 gives 0.5, 2560 gives 1. With no view the design width stands in, which also gives 1.
float menuScale() {
    cocos2d::CCEGLView* view = cocos2d::CCDirector::sharedDirector()->getOpenGLView();
    float width = view != nullptr ? view->getFrameSize().width : kDesignWidth;
    return width < kDesignWidth ? width / kDesignWidth : 1;
}

// "clr11"/"clr12" ... "clr61"/"clr62" for the colour codes, line or fill.
std::string colourName(int index, int picture) {
    return "clr" + std::to_string(index + 1) + std::to_string(picture);
}

}  // namespace

bool CTTDrawObjectBase::AddObjectMenuItem(CMenuBarCC* menu, int id, const char* name,
                                          const char* selectedName) {
    std::string normal = picture(name);
    std::string chosen = selectedName != nullptr ? picture(selectedName) : "";
    return menu->AddItem(id, normal.c_str(), chosen.c_str(), "");
}

const char* CTTDrawObjectBase::GetMenuBackgroundImage() {
    return kMenuBackground;
}

// Builds the bar once and keeps it for later calls. The result is true even when no bar could be
// made, so a caller has to test objectMenu itself, as ShowObjectMenu does.
bool CTTDrawObjectBase::CreateObjectMenu() {
    if (objectMenu != nullptr) {
        return true;
    }
    CMenuBarCC* menu = CMenuBarCC::create();
    if (menu == nullptr || !menu->SetLayout(999, menuScale())) {
        return true;
    }
    menu->spacing = kMenuSpacing;
    menu->SetBackground(kMenuBackground);
    objectMenu = menu;
    // This reference keeps the bar alive while ShowObjectMenu has it detached from the object;
    // ReleaseMenus gives it back.
    objectMenu->retain();
    if (flags & kLineItem) {
        // Item 4001 opens the line sub-bar. Its picture shows a line type when styles can be
        // chosen there, and just a colour when they can't.
        bool styles = (flags & kLineStyleItems) != 0;
        AddObjectMenuItem(menu, 4001, styles ? "linetype1" : "lineclr1", styles ? "linetype2" : "lineclr2");
    }
    if (flags & kFillItem) {
        AddObjectMenuItem(menu, 4002, "fillclr1", "fillclr2");
    }
    if (flags & kDuplicateItem) {
        AddObjectMenuItem(menu, kEventDuplicate, "dup1", nullptr);
    }
    AddObjectMenuItem(menu, kEventDelete, "del1", nullptr);
    AddObjectMenuItem(menu, kEventToBottom, "bottom1", nullptr);
    if (type != 900) {
        AddObjectMenuItem(menu, kEventGroup, "group1", nullptr);
    } else {
        AddObjectMenuItem(menu, kEventUngroup, "ungroup1", nullptr);
    }
    // Items added by the kind come after the common ones, and before Layout runs over the bar.
    AddKindMenuItems();
    menu->Layout();
    menu->SetHandler(this, event_selector(CTTDrawObjectBase::OnObjectMenuEvent), nullptr);
    return true;
}

bool CTTDrawObjectBase::OnObjectMenuEvent(int event, void* p1, void* /*p2*/, void* /*userData*/) {
    if (event == CMenuBarCC::kItemClicked) {
        // The id of the clicked item travels in the pointer argument itself, so p1 is converted to
        // a number and never dereferenced.
        return DoCommand(static_cast<int>(reinterpret_cast<intptr_t>(p1)));
    }
    return event == CMenuBarCC::kCloseRequested;
}

// Shows the bar only for a selected, ready object that is not being dragged. Otherwise the bar is
// detached but kept, so the next call can attach it again without rebuilding it.
bool CTTDrawObjectBase::ShowObjectMenu() {
    if (!selected || !menuReady || dragging) {
        if (objectMenu != nullptr && objectMenu->getParent() != nullptr) {
            objectMenu->removeFromParent();
        }
        return true;
    }
    CreateObjectMenu();
    if (objectMenu == nullptr) {
        return true;
    }
    // The bar is a child and would turn with the object; the opposite rotation keeps it level. The
    // anchor at (0, 0) makes the position set below its lower left corner.
    objectMenu->setRotation(-getRotation());
    objectMenu->setAnchorPoint(CCPoint(0, 0));
    if (objectMenu->getParent() == nullptr) {
        addChild(objectMenu, 200);
    }
    const cocos2d::CCSize& size = getContentSize();
    std::vector<CCPoint> corners = {CCPoint(0, 0), CCPoint(0, size.height), CCPoint(size.width, size.height),
                                    CCPoint(size.width, 0)};
    // The rotate handle counts as one more corner, so the bar also stays clear of it.
    if (rotateHandle != nullptr) {
        corners.push_back(rotateHandle->getPosition());
    }
    // The corners are compared in world space because, on a rotated object, a different one may be
    // leftmost or lowest.
    float minX = 1e30f, minY = 1e30f;
    for (const CCPoint& corner : corners) {
        CCPoint world = convertToWorldSpace(corner);
        minX = std::min(minX, world.x);
        minY = std::min(minY, world.y);
    }
    float barHeight = objectMenu->getContentSize().height;
    // With minY 200, frameMargin 10 and a bar 60 high, the bar goes to 200 - 20 - 60 = 120. With
    // minY 50 the result would be -30, so it is held at 0 and may overlap the object.
    CCPoint place(minX, std::max(0.0f, minY - 2 * frameMargin - barHeight));
    objectMenu->setPosition(convertToNodeSpace(place));
    return true;
}

// Needs an existing objectMenu, whose scale and spacing it copies; both callers test for it first.
// An extra of 0 means no additional item. The callers retain the returned bar for their own
// pointer.
CMenuBarCC* CTTDrawObjectBase::MakeSubMenu(int itemId, bool styles, int firstColor, int lastColor,
                                           int extra) {
    CMenuBarCC* menu = CMenuBarCC::create();
    menu->SetLayout(-1, objectMenu->scale);
    menu->spacing = objectMenu->spacing;
    menu->SetBackground(kMenuBackground);
    if (styles) {
        AddObjectMenuItem(menu, 5001, "line1", nullptr);
        AddObjectMenuItem(menu, 5002, "dotline1", nullptr);
    }
    if (extra != 0) {
        AddObjectMenuItem(menu, extra, "nofill1", "nofill2");
    }
    for (int code = firstColor; code <= lastColor; ++code) {
        // Pictures go by the offset from the first code, so line and fill colours share one set:
        // the third code of either range uses clr31 and clr32.
        std::string normal = colourName(code - firstColor, 1), chosen = colourName(code - firstColor, 2);
        AddObjectMenuItem(menu, code, normal.c_str(), chosen.c_str());
    }
    objectMenu->SetSubMenu(itemId, menu);
    return menu;
}

bool CTTDrawObjectBase::ShowLineMenu() {
    if (objectMenu == nullptr) {
        return false;
    }
    if (lineMenu == nullptr) {
        lineMenu = MakeSubMenu(4001, (flags & kLineStyleItems) != 0, kFirstLineColor, kLastLineColor, 0);
        lineMenu->retain();
    }
    // Refreshed on every call, not just after building, since colour or style may have changed
    // since the sub-bar was last open.
    RefreshLineMenu();
    if (CMenuItemCC* item = objectMenu->FindItem(4001)) {
        objectMenu->OpenItemSubMenu(item);
    }
    return true;
}

bool CTTDrawObjectBase::ShowFillMenu() {
    if (objectMenu == nullptr) {
        return false;
    }
    if (fillMenu == nullptr) {
        // Unlike the line sub-bar, this one has no style items but gets kNoFill as an extra choice
        // ahead of the colours.
        fillMenu = MakeSubMenu(4002, false, kFirstFillColor, kLastFillColor, kNoFill);
        fillMenu->retain();
    }
    RefreshFillMenu();
    if (CMenuItemCC* item = objectMenu->FindItem(4002)) {
        objectMenu->OpenItemSubMenu(item);
    }
    return true;
}

// The old selection is cleared only once the new item is known to exist and to be visible; a
// missing or hidden id leaves the bar as it was.
void CTTDrawObjectBase::MarkSelected(CMenuBarCC* menu, int id) {
    CMenuItemCC* item = menu->FindItem(id);
    if (item != nullptr && item->state != CMenuItemCC::kHidden) {
        menu->ResetSelection();
        item->SetState(CMenuItemCC::kSelected);
    }
}

void CTTDrawObjectBase::RefreshLineMenu() {
    if (lineMenu == nullptr) {
        return;
    }
    if (flags & kLineStyleItems) {
        // Only the style not in use is offered.
        lineMenu->SetItemState(broken ? 5002 : 5001, CMenuItemCC::kHidden);
        lineMenu->SetItemState(broken ? 5001 : 5002, CMenuItemCC::kNormal);
    }
    MarkSelected(lineMenu, lineColor);
}

void CTTDrawObjectBase::RefreshFillMenu() {
    if (fillMenu != nullptr) {
        // An unfilled object keeps its fillColor, so filled decides whether that colour or the
        // kNoFill item is marked.
        MarkSelected(fillMenu, filled ? fillColor : kNoFill);
    }
}

void CTTDrawObjectBase::ReleaseMenus() {
    // A click's closing event must never reach an object that is gone.
    for (CMenuBarCC** menu : {&lineMenu, &fillMenu, &objectMenu}) {
        // Nulling each pointer makes a second call harmless and lets the menus be built afresh
        // later.
        if (*menu != nullptr) {
            (*menu)->ClearHandler();
            (*menu)->release();
            *menu = nullptr;
        }
    }
}
