#include "features/training/vqTrainingGround.h"

#include "engine/core/CCLayerColor.h"

using namespace cocos2d;

void AddTrainingGround(CCNode* screen, CCNode* list, int listZOrder) {
    const CCSize size = list->getContentSize();
    const float top = list->getPositionY() + size.height;
    if (CCLayerColor* ground = CCLayerColor::create(ccc4(255, 255, 255, 255), size.width, top)) {
        ground->setPosition(ccp(list->getPositionX(), 0));
        screen->addChild(ground, listZOrder - 1);
    }
}
