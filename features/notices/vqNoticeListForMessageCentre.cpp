/*
 * Forwards to the list scene of the current design, which does all the building.
 */
#include "features/notices/public/vqNoticeListForMessageCentre.h"

#include "features/notices/current/CNewNoticeListScene.h"

cocos2d::CCScene* CreateNoticeListForMessageCentre() {
    return CNewNoticeListScene::sceneForMessageCenter();
}
