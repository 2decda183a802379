#pragma once

#include "engine/core/CCLayerColor.h"
#include "engine/core/ccTypes.h"

#include <string>
#include <vector>

class CTouchSelectButton;

// The chosen option of an item of the bar: (chosen index).
typedef void (cocos2d::CCObject::*SEL_GradeMenuChosen)(int index);
#define gradechosen_selector(_SELECTOR) (SEL_GradeMenuChosen)(&_SELECTOR)

// A filter strip of up to four drop-down items side by side, each a caption over its options; choosing
// another option tells the item's handler. Built over the drop-down buttons; the lists of several
// features (wrong-question books, resources, surveys) share it.
class CGradeMenubar : public cocos2d::CCLayerColor {
public:
    static constexpr int kMaxItems = 4;

    static CGradeMenubar* create(const cocos2d::CCSize& size);
    ~CGradeMenubar() override;

    void ClearItems();
    // Items beyond kMaxItems are not made.
    void SetItemCount(int count);
    int GetItemCount() const { return static_cast<int>(items.size()); }
    void SetItemText(int index, const std::string& text);
    // The selection is clamped into the options; an empty list leaves the caption alone.
    void SetItemOptions(int index, const std::vector<std::string>& texts, int selected);
    void SetItemHandler(int index, cocos2d::CCObject* target, SEL_GradeMenuChosen handler);
    // Where the options drop down.
    void SetDropDownArea(const cocos2d::CCRect& area) { dropDownArea = area; }
    const cocos2d::CCRect& GetDropDownArea() const { return dropDownArea; }

    // The item's caption, options and selection as the user sees them.
    std::string GetItemText(int index) const;
    std::vector<std::string> GetItemOptions(int index) const;
    int GetSelectedIndex(int index) const;
    // What a user's choice in the drop-down does: selects the option and tells the handler when it changed.
    bool Choose(int index, int option);

private:
    struct Item {
        CTouchSelectButton* button = nullptr;  // a child of the bar
        std::vector<std::string> options;
        cocos2d::CCObject* target = nullptr;
        SEL_GradeMenuChosen handler = nullptr;
    };
    bool OnButtonChanged(int id, void* item, void* p2, void* userData);
    void PlaceButtons();

    std::vector<Item> items;
    cocos2d::CCRect dropDownArea;
};
