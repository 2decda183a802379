#pragma once

#include "runtime/CVQEvent.h"
#include "ui/layers/CTouchLayer.h"

#include <string>
#include <vector>

namespace cocos2d {
class CCArray;
namespace extension {
class CCScale9Sprite;
}
}  // namespace cocos2d
class CMenuItemCC;

// A row or column of picture items drawn inside a screen, each with an optional sub-menu. Events on the
// bar: 2000 (p1 the item id, p2 the bar) an item was clicked, 2001 (same) a click asks the bar to close;
// other events of a sub-menu are passed on unchanged.
class CMenuBarCC : public CTouchLayer, public CVQEvent {
public:
    static constexpr int kItemClicked = 2000;
    static constexpr int kCloseRequested = 2001;
    static constexpr int kSubMenuOpened = 2002;
    static constexpr int kOneRow = 9999;

    static CMenuBarCC* create();
    CMenuBarCC();
    ~CMenuBarCC() override;

    // A negative count of items per row makes one row of any length.
    virtual bool SetLayout(int perRow, float itemScale);
    void SetBackground(const char* path);
    virtual bool AddItem(int id, const char* image, const char* selectedImage, const char* disabledImage);
    virtual bool AddItemObject(CMenuItemCC* item);
    bool SetSubMenu(int id, CMenuBarCC* menu);
    CMenuItemCC* FindItem(int id);
    bool SetItemState(int id, int state);
    void ShowOnlyItems(const std::vector<int>& ids);
    void ResetSelection();
    void CloseSubMenu(int delayMs);
    virtual void Layout();
    virtual void OnItemTouch(cocos2d::CCNode* node, int phase);
    virtual bool OnItemClick(int id);
    virtual void AfterItemClick(int id);
    virtual void CloseAfter(int delayMs);
    // Drops a close that still waits, as when the sub-menu is opened again.
    void StayOpen();
    virtual bool CanClose() { return true; }
    virtual bool OnSubMenuEvent(int event, void* p1, void* p2, void* userData);
    // Opens the item's sub-menu, closing every other one.
    bool OpenItemSubMenu(CMenuItemCC* item);

    cocos2d::CCArray* items = nullptr;
    int itemsPerRow = kOneRow;
    float scale = 1;
    float spacing = 0;
    std::string backgroundPath;
    cocos2d::extension::CCScale9Sprite* background = nullptr;
    CMenuBarCC* openSubMenu = nullptr;

private:
    void RemoveLater(float dt);
};
