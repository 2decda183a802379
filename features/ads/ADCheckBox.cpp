/*
 * Drops opacity changes while locked; none is kept for later.
 */
#include "features/ads/ADCheckBox.h"

namespace AD {

void ADCheckBox::setOpacity(cocos2d::GLubyte opacity) {
    if (!opacityLocked)
        CLCCheckButton::setOpacity(opacity);
}

}  // namespace AD
