#pragma once

#include "runtime/CVQEvent.h"
#include "ui/layers/CTouchLayerColor.h"

namespace cocos2d::extension {
class CCScrollView;
}
class CLCMultiNodeButton;

// Shows a region of a node enlarged (at most four times, and within 80 % of the screen), scrollable, over
// a close bar. Closing fires 2002 and removes the view's parent, the clip overlay that made it.
class CNodeView : public CTouchLayerColor, public CVQEvent {
public:
    static constexpr int kEventClosed = 2002;
    static constexpr int kCloseItem = 998;
    static constexpr float kMaxScale = 4;

    static CNodeView* create();
    ~CNodeView() override;
    // The region (x, y, width, height) of the node, in the node's own units.
    bool InitWithNode(cocos2d::CCNode* node, float x, float y, float width, float height);
    // The enlargement for a region of that size on a screen of that size.
    static float ScaleFor(const cocos2d::CCSize& screen, float width, float height);
    float GetScale() const { return m_fScale; }
    void Close();

private:
    CNodeView() = default;
    bool OnBarTap(int id, void* p1, void* p2, void* userData);

    cocos2d::extension::CCScrollView* m_pScroll = nullptr;
    CLCMultiNodeButton* m_pBar = nullptr;
    float m_fScale = 1;
};
