#pragma once

#include "engine/core/CCIMEDelegate.h"
#include "ui/widgets/views/CEventScrollView.h"

class CImageClipScene;

// The zoomable view of the crop scene: it pans and zooms the picture, drags the crop frame's edges
// (never below 60 points times the scale factor on a side, within the view), drags the turn slider's
// thumb, and takes arrow keys from the input method: with Ctrl they size the frame, without they move
// the picture by one point.
class CClipImageView : public CEventScrollView, public cocos2d::CCIMEDelegate {
public:
    enum Edge { kLeft = 1, kRight = 2, kTop = 4, kBottom = 8 };
    static constexpr float kMinFrameSide = 60;

    CREATE_FUNC(CClipImageView);

    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchMoved(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchCancelled(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    bool canAttachWithIME() override { return true; }
    bool canDetachWithIME() override { return true; }
    void insertText(const char* text, int length) override;

    // What the scene hands over once its picture is set; the thumb may be null.
    void Attach(CImageClipScene* scene, cocos2d::CCNode* frame, bool fixedFrame, cocos2d::CCNode* thumb,
                float sliderWidth);
    void SetAspectRatio(float ratio) { m_fRatio = ratio; }

private:
    float MinSide() const;
    bool HeightFits(float height);
    void ResizeFrame(const cocos2d::CCPoint& moved);
    void OnKey(int code, bool control);
    void EndThumbDrag();

    CImageClipScene* m_pScene = nullptr;  // the view's screen
    cocos2d::CCNode* m_pFrame = nullptr;  // the scene's child
    cocos2d::CCNode* m_pThumb = nullptr;  // the scene's control
    float m_fRatio = 0;
    bool m_bFixedFrame = false;
    float m_fSliderWidth = 0;
    float m_fThumbHomeX = 0;
    bool m_bThumbDrag = false;
    int m_nEdges = 0;
    cocos2d::CCPoint m_touchStart;
    cocos2d::CCPoint m_frameStart;
    cocos2d::CCSize m_frameStartSize;
    int m_nTouches = 0;
};
