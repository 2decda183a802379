#pragma once

namespace cocos2d {
class CCNode;
}

// Holds a layout widget so that it can be taken out of its parent and put back.
class CHideNodeTool {
public:
    CHideNodeTool() = default;
    virtual ~CHideNodeTool();
    CHideNodeTool(const CHideNodeTool&) = delete;
    CHideNodeTool& operator=(const CHideNodeTool&) = delete;

    // Retains the widget and remembers its present parent.
    void Bind(cocos2d::CCNode* widget);
    void Hide();
    void Show();
    cocos2d::CCNode* GetNode() const { return m_pNode; }

private:
    cocos2d::CCNode* m_pNode = nullptr;    // retained
    cocos2d::CCNode* m_pParent = nullptr;  // owns the widget while it is shown
};
