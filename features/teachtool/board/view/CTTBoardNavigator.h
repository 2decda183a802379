#pragma once

#include "engine/core/CCObject.h"
#include "engine/core/CCGeometry.h"

class CTTWhiteBoardView;
class CTouchLayerColor;
namespace cocos2d {
class CCLayerColor;
class CCNode;
class CCSprite;
}  // namespace cocos2d

// The board's overview: a picture of its used content in a small panel near the view's top-right corner
// over a modal layer. A tap on the picture brings the content point it shows to the centre of the view; a
// tap outside the panel closes it.
class CTTBoardNavigator : public cocos2d::CCObject {
public:
    // Null for a board with nothing to show.
    static CTTBoardNavigator* Open(CTTWhiteBoardView* board);
    ~CTTBoardNavigator() override;
    void Close();
    bool IsOpen() const { return m_pLayer != nullptr; }
    cocos2d::CCSprite* GetPicture() const { return m_pPicture; }
    // The content point a point of the picture (in its own space) shows.
    cocos2d::CCPoint ContentPoint(const cocos2d::CCPoint& inPicture) const;

private:
    CTTBoardNavigator() = default;
    void OnTouch(cocos2d::CCNode* node, int phase);
    void Jump(const cocos2d::CCPoint& inPicture);

    CTTWhiteBoardView* m_pBoard = nullptr;  // the board owns the navigator
    CTouchLayerColor* m_pLayer = nullptr;   // retained while open
    cocos2d::CCLayerColor* m_pPanel = nullptr;
    cocos2d::CCSprite* m_pPicture = nullptr;
    cocos2d::CCPoint m_origin;
    float m_fScale = 1;
};
