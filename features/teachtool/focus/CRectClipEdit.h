#pragma once

#include "engine/core/CCLayer.h"

#include <cstddef>
#include <vector>

class CCLayerRectangle;
class CMenuBarCC;
class CRectClip;
namespace cocos2d {
class CCLayerColor;
class CCSprite;
}  // namespace cocos2d

// The spotlight's editing layer: the frozen desktop under a dark overlay, the bright rectangle (moved and
// resized by its frame, corners and middle), its frames and handles, and the tool bar under it: lamp on or
// off, zoom, to a whiteboard of its own, enhance and restore, onto the whiteboard, collect for an
// explanation and explain (the collected pieces onto the whiteboard), send to the students, copy as a file,
// save, close.
class CRectClipEdit : public cocos2d::CCLayer {
public:
    enum Tool {
        kLampOn = 1001,
        kLampOff = 1002,
        kZoomIn = 1003,
        kZoomOut = 1004,
        kToWhiteboard = 1005,
        kEnhance = 1006,
        kRestore = 1007,
        kInsertToBoard = 1008,
        kCollect = 1009,
        kExplain = 1010,
        kCopy = 1011,
        kSave = 1012,
        kClose = 1013,
        kSendToStudents = 1014,
        kSaveToFile = 2001,
        kSaveToClassSpace = 2002,
        kSaveToNetDisk = 2003,
    };
    static constexpr unsigned char kDimOpacity = 180;
    static constexpr int kLogAction = 150;
    static constexpr size_t kMaxCollected = 10;

    static CRectClipEdit* create();
    ~CRectClipEdit() override;

    bool Setup(cocos2d::CCSprite* picture, const cocos2d::CCRect& rect, const cocos2d::CCSize& size);
    bool OnTool(int id);
    bool OnToolBarEvent(int event, void* p1, void* p2, void* userData);
    // The part of the desktop picture under the rectangle, autoreleased; null when it cannot be made.
    cocos2d::CCSprite* CutOut();

    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchMoved(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;

    CRectClip* GetClip() const { return m_pClip; }
    cocos2d::CCLayerColor* GetOverlay() const { return m_pOverlay; }
    CMenuBarCC* GetToolBar() const { return m_pToolBar; }
    CMenuBarCC* GetSaveMenu() const { return m_pSaveMenu; }
    bool IsLampOn() const { return m_bLampOn; }
    bool IsZoomed() const { return m_bZoomed; }
    bool IsEnhanced() const { return m_bEnhanced; }
    size_t GetCollectedCount() const { return m_collected.size(); }

private:
    CRectClipEdit() = default;
    void MakeToolBars();
    void ApplyRect(const cocos2d::CCRect& rect);
    void UpdateToolBar();
    void UpdateCounter();
    // The cut-out joins the pieces of the explanation, at most ten.
    void Collect();
    // The clip shows the desktop enhanced, or as it was.
    void Enhance(bool on);
    // The pictures onto the whiteboard the menu opens, each on a board of the set.
    static void AddToWhiteBoard(const std::vector<cocos2d::CCSprite*>& pictures);
    float Margin() const;

    cocos2d::CCPoint m_touchStart;
    cocos2d::CCRect m_startRect;
    int m_nZone = 0;
    cocos2d::CCSize m_minSize;
    cocos2d::CCSprite* m_pSource = nullptr;       // a child
    cocos2d::CCLayerColor* m_pOverlay = nullptr;  // a child
    CRectClip* m_pClip = nullptr;                 // a child
    CCLayerRectangle* m_pOuterFrame = nullptr;    // a child
    CCLayerRectangle* m_pInnerFrame = nullptr;    // a child
    std::vector<cocos2d::CCSprite*> m_handles;    // children
    CMenuBarCC* m_pToolBar = nullptr;             // a child
    CMenuBarCC* m_pSaveMenu = nullptr;            // the bar's sub-menu
    float m_fBarScale = 1;
    bool m_bLampOn = true;
    bool m_bZoomed = false;
    bool m_bEnhanced = false;
    std::vector<cocos2d::CCSprite*> m_collected;  // retained
};
