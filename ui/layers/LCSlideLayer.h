#pragma once

#include "ui/layers/LCScissorLayer.h"

// Slides one child in from an edge of the layer, or back out, clipped by the layer; reports the end of
// each slide and any touch outside the layer through the slide callback on the next frame.
class LCSlideLayer : public LCScissorLayer {
public:
    enum { kFromLeft = 0, kFromRight = 1, kFromTop = 2, kFromBottom = 3 };
    static constexpr float kDefaultSpeed = 600;

    CREATE_FUNC(LCSlideLayer);

    bool InitWithRect(const Rect& rect) override;
    void visit() override;
    void onEnter() override;
    bool KeepUnhandledTouch(cocos2d::CCTouch* touch) override;
    virtual void OnSlideFinished(bool reversed);

    // size null: the node's content size.
    void SetSlideNode(cocos2d::CCNode* node, const cocos2d::CCSize* size);
    bool SlideIn();
    // Turns the current slide around where it is, or slides a finished one all the way back.
    bool SlideOut();
    bool IsSliding() const { return m_fElapsed < m_fDuration; }
    float GetDuration() const { return m_fDuration; }

    int direction = kFromTop;
    float speed = kDefaultSpeed;
    bool fixedTime = false;
    float fixedDuration = 0;

private:
    void PlaceNode();
    void DeliverFinished(float);
    void DeliverOutsideTouch(float);
    void Report(int outsideTouch, int slidOut);

    cocos2d::CCNode* m_pSlideNode = nullptr;
    cocos2d::CCSize m_nodeSize;
    cocos2d::CCPoint m_start, m_end;
    float m_fDuration = 0;
    float m_fElapsed = 0;
    bool m_bReversed = false;
    bool m_bFinishedReversed = false;
};
