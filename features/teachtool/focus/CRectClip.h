#pragma once

#include "engine/core/CCClippingNode.h"

namespace cocos2d {
class CCDrawNode;
class CCSprite;
}  // namespace cocos2d

// Shows its picture only inside one rectangle (node coordinates). The picture fills the node at its fit
// scale; zoomed, it grows around the rectangle's centre, so that point of the picture stays where it is.
class CRectClip : public cocos2d::CCClippingNode {
public:
    static CRectClip* create();

    void SetRect(const cocos2d::CCRect& rect);
    const cocos2d::CCRect& GetRect() const { return m_rect; }
    // The part of the unscaled picture the rectangle shows.
    cocos2d::CCRect GetPictureRect();
    // Takes the former picture's scale.
    void SetPicture(cocos2d::CCSprite* picture);
    // The scale at which the picture fills the node (1, 1 unless set).
    void SetFitScale(float x, float y);
    void SetZoom(float zoom);
    cocos2d::CCSprite* GetPicture() const { return m_pPicture; }

private:
    cocos2d::CCRect m_rect;
    float m_fFitX = 1;
    float m_fFitY = 1;
    float m_fZoom = 1;
    cocos2d::CCSprite* m_pPicture = nullptr;        // a child
    cocos2d::CCDrawNode* m_pStencilNode = nullptr;  // the stencil
};
