#include "features/classtools/vqSelectZoneProvider.h"

#include "features/classtools/CSelectZone.h"

cocos2d::CCLayer* vqSelectZoneProvider::CreateSelectZone() {
    return CSelectZone::create();
}
