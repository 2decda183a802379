#pragma once

#include "engine/core/CCGeometry.h"

#include <vector>

class CDrawLine;
class CDrawPanel;
namespace cocos2d {
class CCArray;
class CCNode;
class CCSprite;
namespace extension {
class CCScrollView;
}
}  // namespace cocos2d

// One eraser gesture over a board's stroke panels: every panel the eraser reaches erases at the point in
// its own drawing space, and the panels that changed make one undo step. An area eraser shows a cursor of
// its size; the stroke eraser (a width of 10000 or more) shows none.
class CTTBoardEraser {
public:
    CTTBoardEraser() = default;
    ~CTTBoardEraser();
    CTTBoardEraser(const CTTBoardEraser&) = delete;
    CTTBoardEraser& operator=(const CTTBoardEraser&) = delete;

    // The point in world space; the cursor goes into cursorParent (null for none).
    void Begin(const cocos2d::CCPoint& point, const cocos2d::CCSize& size, cocos2d::CCNode* cursorParent,
               const std::vector<CDrawPanel*>& panels, cocos2d::extension::CCScrollView* board);
    void Move(const cocos2d::CCPoint& point, const std::vector<CDrawPanel*>& panels,
              cocos2d::extension::CCScrollView* board);
    // The touched panels that changed, autoreleased (empty when nothing was erased); the gesture is over.
    cocos2d::CCArray* End();
    bool IsActive() const { return m_bActive; }

private:
    struct Hit {
        CDrawPanel* panel;  // retained
        CDrawLine* lastBefore;
    };
    bool Reaches(CDrawPanel* panel, const cocos2d::CCPoint& point) const;
    cocos2d::CCPoint DrawingPoint(CDrawPanel* panel, const cocos2d::CCPoint& point) const;
    Hit* Find(CDrawPanel* panel);
    // Ends erasing on every touched panel; the changed ones go into changed when it is given.
    void Finish(cocos2d::CCArray* changed);
    void Join(CDrawPanel* panel, const cocos2d::CCPoint& point);
    void PlaceCursor(const cocos2d::CCPoint& point);
    void RemoveCursor();

    std::vector<Hit> m_hits;
    cocos2d::CCSize m_size;
    cocos2d::CCSize m_half;
    cocos2d::CCPoint m_last;
    cocos2d::CCSprite* m_pCursor = nullptr;  // retained while shown
    bool m_bActive = false;
};
