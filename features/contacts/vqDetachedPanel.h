#pragma once

namespace cocos2d {
class CCNode;
}

// A modal panel of a screen that leaves the tree while hidden: the buttons and edits of a hidden panel
// would still take taps, since touches test only the node itself for being shown.
class vqDetachedPanel {
public:
    vqDetachedPanel() = default;
    ~vqDetachedPanel();
    vqDetachedPanel(const vqDetachedPanel&) = delete;
    vqDetachedPanel& operator=(const vqDetachedPanel&) = delete;

    // Takes the panel, hidden from now on, at that z-order under its present parent; false without a panel
    // or a parent.
    bool Hold(cocos2d::CCNode* panel, int z);
    void Show(bool shown);
    bool IsShown() const;

private:
    cocos2d::CCNode* m_pPanel = nullptr;  // retained
    cocos2d::CCNode* m_pParent = nullptr;
    int m_nZ = 0;
};
