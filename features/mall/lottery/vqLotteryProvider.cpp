#include "features/mall/lottery/vqLotteryProvider.h"

#include "features/mall/lottery/vqLotteryHomeScene.h"

void vqLotteryProvider::OnWheelStopped(cocos2d::CCObject* owner, int value) {
    if (auto* home = dynamic_cast<vqLotteryHomeScene*>(owner))
        home->onWheelStopped(value);
}
