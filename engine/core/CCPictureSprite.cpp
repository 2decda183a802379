#include "engine/core/CCPictureSprite.h"

#include "engine/core/Renderer.h"

namespace cocos2d {

void CCPictureSprite::makePicture() {
    m_bPicturePending = false;
    drawPicture();
}

CCTexture2D* CCPictureSprite::getTexture() {
    if (m_bPicturePending)
        makePicture();
    return m_pobTexture;
}

// A sprite that cannot show (scrolled away, outside the window) keeps its picture unmade.
void CCPictureSprite::draw() {
    if (m_bPicturePending) {
        engine::Renderer* renderer = engine::Renderer::active();
        if (!renderer || !renderer->mayShow(CCRect(0, 0, m_obRect.size.width, m_obRect.size.height)))
            return;
        makePicture();
    }
    CCSprite::draw();
}

}  // namespace cocos2d
