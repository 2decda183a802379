#pragma once

#include "runtime/vqEventIds.h"
#include "ui/widgets/base/CLCBase.h"

#include <vector>

// A row of tappable items of any look (standard button faces, pictures, framed texts), each with a value
// of the owner's: spaced evenly in one row, or wrapped into a grid when they do not fit. A tap fires
// 2001 and a long press 2002 with the item's index; a collapsed row shows one click-to-show link until
// it is tapped.
class CLCMultiNodeButton : public CLCBase {
public:
    static constexpr int kTypeCode = 302;
    static constexpr int kEventTapped = vqEvents::kClicked;
    static constexpr int kEventLongPressed = 2002;
    enum Align { kAlignTop = 1, kAlignCentre = 2, kAlignBottom = 3 };

    CREATE_FUNC(CLCMultiNodeButton);
    CLCMultiNodeButton();
    ~CLCMultiNodeButton() override;

    virtual void OnNodeTouch(cocos2d::CCNode* item, int phase);
    bool AddNode(cocos2d::CCNode* node, int value);
    // False for an index past the end or below 0.
    bool InsertNode(int index, cocos2d::CCNode* node, int value);
    // The back arrow first and a spacer of its size (value -1) last; edge margins off.
    bool AddBackArrow(int value, const cocos2d::ccColor3B& colour, float scale);
    bool AddStdButton(const char* title, const cocos2d::ccColor3B& textColour, int width, int style,
                      int value);
    bool AddImage(const char* path, int value);
    bool AddFrameText(const char* text, const cocos2d::ccColor3B& colour, float fontSize, int value,
                      float heightFactor);
    // 0 for an index out of range.
    int GetItemValue(int index) const;
    int GetSelectedValue() const;
    float GetItemsWidth() const;
    // Scales the items down (never up) until they fit in one row of the width with their spacing.
    void ShrinkToFit(float width);
    int GetItemCount() const { return static_cast<int>(m_items.size()); }
    cocos2d::CCNode* GetItem(int index) const;
    void OnExpandTouch(cocos2d::CCNode* link, int phase);

    bool BuildContent() override;
    void Clear() override;
    void ResetBeforeInit() override;

    float fixedHeight = 0;
    bool scaleToSize = false;
    cocos2d::CCSize itemSize;
    bool edgeMargins = true;
    bool centreRow = false;
    float rowGap = 0;
    // Below 1: spread the items over the width.
    float itemSpacing = 0;
    bool wrapped = false;
    int selectedIndex = -1;
    bool collapsed = false;
    int verticalAlign = kAlignCentre;

private:
    struct Grid {
        float spacing = 0;
        bool wrapped = false;
        int columns = 0;
        int rows = 1;
    };
    Grid Measure(float width, float total, float maxW) const;
    void BuildCollapsedLink(cocos2d::CCNode* container, float width);
    void RemoveItems();

    // Retained, in display order.
    std::vector<cocos2d::CCNode*> m_items;
    std::vector<int> m_values;
};
