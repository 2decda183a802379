#pragma once

#include "engine/core/CCLayerColor.h"

class CDrawObjectPanel;
class CDrawPainter;
class CDrawPanel;
class CDrawView;

// One page of drawing: an object panel of shapes and pictures with a drawing panel of strokes above it.
class CDrawBoard : public cocos2d::CCLayerColor {
public:
    static CDrawBoard* create();
    bool init() override;
    bool InitWithSize(const cocos2d::CCSize& size);
    void SetPainter(CDrawPainter* painter);

    CDrawPanel* GetDrawPanel() const { return m_pDrawPanel; }
    CDrawObjectPanel* GetObjectPanel() const { return m_pObjectPanel; }
    CDrawView* m_pView = nullptr;  // the view that owns the board, not retained

private:
    CDrawPanel* m_pDrawPanel = nullptr;
    CDrawObjectPanel* m_pObjectPanel = nullptr;
};
