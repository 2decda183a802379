#pragma once

#include "features/ebook/scene/CBarMenuItemInfo.h"
#include "runtime/CVQEvent.h"
#include "ui/layers/CTouchLayerColor.h"

#include <vector>

// A column of picture buttons; an item may open a sub-menu of its own items beside the column. A chosen
// item fires kEventChosen with the item and its state (an int cast into p2). An item that opens a sub-menu
// asks first: an owner answering true keeps the sub-menu shut.
class CBarMenu : public CTouchLayerColor, public CVQEvent {
public:
    static constexpr int kEventChosen = 1001;
    static constexpr int kItemTag = 100;

    static CBarMenu* create();
    ~CBarMenu() override;

    // A height below 0.1 makes the menu as high as its items need; a mirrored menu opens sub-menus to its
    // left.
    bool InitWithSize(const cocos2d::CCSize& size, bool mirrored);
    bool AddMenuItem(const char* name, int id, int visible, int flags);
    // Under parentId, or at the top level for 0.
    bool AddSubItem(int parentId, const char* name, int id, int visible, int flags);
    bool AddItemInfo(CBarMenuItemInfo* item);
    // Places the shown top-level items; again after items change.
    bool Layout();
    void OnItemTouch(cocos2d::CCNode* sprite, int phase);

    // A top-level item, or null.
    CBarMenuItemInfo* FindItem(int id) const;
    bool IsItemVisible(int id) const;
    bool SetItemVisible(int id, bool visible);
    // kPressed gives the pressed look, anything else the normal one.
    bool SetItemState(int id, int state);
    // Sets a toggle item, top-level or under another, without a tap.
    bool SetItemToggled(int id, bool on);
    bool IsItemToggled(int id) const;

    void CloseSubMenus();
    // The sub-menu shown now, or null.
    CBarMenu* GetOpenSubMenu() const;
    bool IsMirrored() const { return m_bMirrored; }

protected:
    CBarMenu() = default;
    bool m_bMirrored = false;
    bool m_bAutoHeight = false;

private:
    // Any item of the menu, at the top level or under another.
    CBarMenuItemInfo* Lookup(int id) const;
    // True when the tap is dealt with: its owner took it or its sub-menu opened.
    bool OpenSubMenu(int id);
    bool OnSubMenuEvent(int id, void* p1, void* p2, void* userData);
    bool FireChosen(CBarMenuItemInfo* item);
    void RemoveItemSprites();

    std::vector<CBarMenuItemInfo*> m_items;     // retained
    std::vector<CBarMenuItemInfo*> m_subItems;  // retained
    std::vector<CBarMenu*> m_openSubMenus;      // retained
    bool m_bSubMenuWasOpen = false;
};
