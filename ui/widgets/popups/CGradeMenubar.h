#pragma once

#include "ui/widgets/base/CLCLayout.h"

#include <string>
#include <vector>

class CLCCheckButton;
class CLCListView;
class CLCText;
class LCSlideLayer;

namespace cocos2d {
class CCScene;
}

// Whether the owner takes the option chosen in an item's list: (option index, extra) -> accepted.
typedef bool (cocos2d::CCObject::*SEL_GradeMenuChosen)(int option, int extra);
#define gradechosen_selector(_SELECTOR) (SEL_GradeMenuChosen)(&_SELECTOR)

// One drop-down item of the bar.
struct CGradeMenuItem {
    CLCCheckButton* control = nullptr;  // a child of the bar
    CLCText* label = nullptr;           // "Label_14"
    CLCBase* marker = nullptr;          // "Panel_55"
    int kind = 0;                       // 0 plain list, 1 grid
    std::vector<std::string> options;
    int selected = -1;
    SEL_GradeMenuChosen handler = nullptr;
    cocos2d::CCObject* target = nullptr;
    int extra = 0;
    // The selected option picked again still asks the handler (a reload, say).
    bool repeatsPick = false;
};

// A filter bar of up to four drop-down items: tapping an item drops its options down over the owner's
// rectangle; a picked option closes the list, and once the owner's handler accepts it becomes the item's
// caption. Its look is the shared layout of every such bar (CGradeMenuTemplate).
class CGradeMenubar : public CLCLayout {
public:
    static constexpr int kMaxItems = 4;
    static constexpr int kMaxGridOptions = 30;
    static constexpr int kGridCells = 5;
    static constexpr int kEventItemCreated = 6001;
    static constexpr float kSlideSeconds = 0.3f;
    static constexpr int kOverlayZOrder = 200;
    enum { kSpread = 1, kPacked = 2 };

    // Null when the shared layout lacks its bar or item.
    static CGradeMenubar* create(float layoutWidth);
    ~CGradeMenubar() override;
    virtual bool InitWithWidth(float layoutWidth);
    // A bar that goes while its list is open closes the list and its overlay first.
    void cleanup() override;

    void SetFrame(const cocos2d::CCPoint& position, const cocos2d::CCSize& size, const cocos2d::CCRect& drop);
    // Closes an open list and removes the items with their controls.
    void ClearItems();
    // Replaces the items; more than kMaxItems adds nothing. Fires kEventItemCreated (index, control) for
    // each item before it is set up.
    void SetItemCount(int count);
    int GetItemCount() const { return static_cast<int>(items.size()); }
    // Each answers false, changing nothing, for an index outside the items.
    bool SetItemText(int index, const char* text);
    // The caption stays: owners set it with SetItemText.
    bool SetItemOptions(int index, const std::vector<std::string>& options, int selected);
    // More than kMaxGridOptions are refused.
    // The options with the selected one as the caption, as a filter shows itself before any pick.
    bool ShowItemOptions(int index, const std::vector<std::string>& options, int selected);
    bool SetItemGridOptions(int index, const std::vector<std::string>& options, int ignored);
    bool SetItemHandler(int index, cocos2d::CCObject* target, SEL_GradeMenuChosen handler, int ignored);
    // The item's handler hears the selected option picked again too; false for an index outside the items.
    bool SetItemRepeatsPick(int index, bool repeats);
    // What a pick in the list does: nothing for the selected option (unless the item repeats picks) or a
    // refusal by the handler; true when the option was taken.
    bool SelectOption(int index, int option);

    std::string GetItemText(int index) const;
    std::vector<std::string> GetItemOptions(int index) const;
    int GetSelectedIndex(int index) const;
    const CGradeMenuItem* GetItem(int index) const;
    int GetOpenIndex() const { return openIndex; }
    LCSlideLayer* GetOpenLayer() const { return openLayer; }
    // The list shown while an item is open.
    CLCListView* GetOpenList() const { return openList; }

    bool OnItemEvent(int id, void* p1, void* p2, void* userData);
    void OnSlideLayerEvent(LCSlideLayer* sender, int outsideTouch, int slidOut, int value);
    bool OnListEvent(int id, void* p1, void* p2, void* userData);
    void OnOptionTouched(cocos2d::CCNode* node, int phase);

    int layoutMode = kSpread;
    cocos2d::CCRect dropRect;

private:
    bool IsItem(int index) const { return index >= 0 && index < GetItemCount(); }
    void LayoutItems();
    void OpenDropList(int index);
    void CloseDropList();
    // Pops the overlay at once and lets go of the bar's hold: the list is gone.
    void DropOverlay(bool releaseNow = false);
    CLCListView* BuildDropList(const CGradeMenuItem& item, cocos2d::CCSize* size);
    // Each answers the height of the rows it added.
    float AddPlainRows(CLCListView* list, const CGradeMenuItem& item);
    float AddGridRows(CLCListView* list, const CGradeMenuItem& item);
    void ShowOption(CLCBase* row, const std::string& text, bool selected, bool cut);
    void ShowArrow(int index, bool open);

    std::vector<CGradeMenuItem> items;
    int openIndex = -1;
    LCSlideLayer* openLayer = nullptr;
    CLCListView* openList = nullptr;
    cocos2d::CCScene* openScene = nullptr;
    bool closing = false;  // sliding out
};
