#pragma once

#include "ui/widgets/popups/CPopLayer.h"

namespace cocos2d {
class CCArray;
class CCLayerColor;
}  // namespace cocos2d
class CListView;

// A panel that slides up from the bottom (or down from the top) of the dimmed screen, stacking header
// items, an optional scrolling list cut to what fits, and footer items.
class CBottomListView : public CPopLayer {
public:
    static constexpr int kFromBottom = 1;
    static constexpr float kSlideSeconds = 0.3f;

    static CBottomListView* create();
    ~CBottomListView() override;
    bool init() override;

    // With separatorAfter a separator line in the panel colour follows the node.
    bool AddItem(cocos2d::CCNode* node, bool separatorAfter);
    // The list between header and footer; its rows are the caller's to add.
    CListView* CreateListView(float spacing, cocos2d::ccColor3B color);
    // Sizes the panel and stacks the items top to bottom.
    void Layout();
    bool BuildContent() override;

    CListView* GetListView() const { return listView; }
    cocos2d::CCLayerColor* GetPanel() const { return panel; }

    cocos2d::CCArray* items = nullptr;        // retained
    cocos2d::CCArray* bottomItems = nullptr;  // retained
    float separatorHeight = 1;
    float stackMargin = 0;
    cocos2d::ccColor3B panelColor{245, 245, 245};
    int direction = kFromBottom;
    // Distance from the edge; below 0.01 the panel slides in.
    float offset = 0;
    float width = 0;
    float maxHeight = 0;
    float x = 0;

private:
    float StackHeight(cocos2d::CCArray* nodes);
    void JoinPanel(cocos2d::CCArray* nodes);
    float StackDown(cocos2d::CCArray* nodes, float top);

    CListView* listView = nullptr;  // retained
    cocos2d::CCLayerColor* panel = nullptr;
    bool builtOnce = false;
};
