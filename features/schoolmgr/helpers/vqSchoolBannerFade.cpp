/*
 * Cross-fades two images by counting both opacities per call. After Start, 155 calls of Step take
 * the picture from 100 to 255; call 156 clears the cover, which has reached 99, and returns false,
 * about two seconds in.
 */
#include "features/schoolmgr/helpers/vqSchoolBannerFade.h"

#include "engine/core/ccTypes.h"
#include "ui/widgets/content/CLCImage.h"

void vqSchoolBannerFade::Start(CLCImage* picture, CLCImage* cover) {
    coverOpacity = 255;
    pictureOpacity = 100;
    cover->setOpacity(255);
    picture->setOpacity(100);
}

bool vqSchoolBannerFade::Step(CLCImage* picture, CLCImage* cover) {
    if (coverOpacity > 99) {
        --coverOpacity;
        cover->setOpacity(static_cast<cocos2d::GLubyte>(coverOpacity));
    }
    if (pictureOpacity > 254) {
        cover->setOpacity(0);
        picture->setOpacity(255);
        return false;
    }
    ++pictureOpacity;
    picture->setOpacity(static_cast<cocos2d::GLubyte>(pictureOpacity));
    return true;
}
