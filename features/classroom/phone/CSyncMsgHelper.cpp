/*
 * Pops the director's top scene, but only while the phone screen flag is set.
 */
#include "features/classroom/phone/CSyncMsgHelper.h"

#include "engine/core/CCDirector.h"
#include "features/classroom/relay/vqPhoneScreenFlag.h"

void CSyncMsgHelper::PopPhoneScreen() {
    if (vqPhoneScreenFlag::Take())
        cocos2d::CCDirector::sharedDirector()->popScene();
}
