#pragma once

#include "engine/core/CCSprite.h"

namespace cocos2d {

// A sprite whose picture is made only when it is drawn where it can show, or its texture is asked for: a
// list of thousands of labels draws only the pictures on screen, and sprites made from an earlier
// getTexture() keep showing the earlier picture.
class CCPictureSprite : public CCSprite {
public:
    CCTexture2D* getTexture() override;
    void draw() override;

protected:
    // The picture is to be made (again) before it next shows.
    void setPicturePending(bool pending) { m_bPicturePending = pending; }
    bool isPicturePending() const { return m_bPicturePending; }
    // Makes the picture and sets it as the texture; false when there is nothing to draw.
    virtual bool drawPicture() = 0;

private:
    void makePicture();

    bool m_bPicturePending = false;
};

}  // namespace cocos2d
