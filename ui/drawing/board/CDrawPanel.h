#pragma once

#include "engine/core/CCLayerColor.h"
#include "ui/drawing/board/CDrawPanelBase.h"

namespace cocos2d::extension {
class CCScrollView;
}
class CRenderTextureEx;

// The drawing panel of boards and pages: an engine layer that draws into a render texture shown as its
// child. The texture is made on the first stamp after the size changed, empty; Redraw fills it again.
class CDrawPanel : public cocos2d::CCLayerColor, public CDrawPanelBase {
public:
    static CDrawPanel* create();
    ~CDrawPanel() override;

    bool SetSize(const cocos2d::CCSize& size) override;
    void Scale(float factor) override;
    CDrawPanelBase* CreateSame() override;
    void ClearRect(float x1, float y1, float x2, float y2) override;
    // Draws every stroke again inside one opening of the canvas: each opening costs a trip of the whole
    // texture to the renderer and back, so a redraw of thousands of strokes takes one instead of thousands.
    void Redraw() override;
    // Whether the panel shows within the scroll view's window grown by the margin.
    bool IsVisibleInScrollView(float margin, cocos2d::extension::CCScrollView* scrollView);

    CRenderTextureEx* GetCanvas() const { return m_pCanvas; }
    // The canvas, made now when there is none yet; null when it cannot be made.
    CRenderTextureEx* MakeCanvas() { return EnsureCanvas() ? m_pCanvas : nullptr; }

protected:
    void ReleaseCanvas() override;
    bool EnsureCanvas() override;
    void BeginStamps() override;
    void EndStamps() override;
    void StampSprite(cocos2d::CCSprite* sprite, const cocos2d::CCPoint& point) override;
    void BeginErase() override;
    void EndErase() override;
    void EraseRect(float x, float y, float width, float height) override;

private:
    void ClearBox(const cocos2d::CCRect& box);
    void OpenCanvas();
    void CloseCanvas();

    CRenderTextureEx* m_pCanvas = nullptr;
    bool m_bOpen = false;
    bool m_bHoldOpen = false;
};
