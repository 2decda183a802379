/*
 * Passes opacity changes on to CLCLayout unless transparent is set.
 */
#include "features/ads/vqadContentLayout.h"

namespace AD {

void vqadContentLayout::setOpacity(cocos2d::GLubyte opacity) {
    if (!transparent)
        CLCLayout::setOpacity(opacity);
}

}  // namespace AD
