/*
 * Adds an opaque white layer of the given size and position to a screen, which then holds it as
 * its child.
 */
#include "features/teaching_resources/older/vqRscScreenGround.h"

#include "engine/core/CCLayerColor.h"

void AddRscScreenGround(cocos2d::CCNode* screen, const cocos2d::CCPoint& position,
                        const cocos2d::CCSize& size) {
    cocos2d::CCLayerColor* ground =
        cocos2d::CCLayerColor::create(cocos2d::ccc4(255, 255, 255, 255), size.width, size.height);
    ground->setPosition(position);
    screen->addChild(ground, 99);
}
