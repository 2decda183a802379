#pragma once

#include "ui/widgets/controls/vqLotteryServices.h"

// Hands a stopped wheel's news to the lottery home that spun it.
class vqLotteryProvider : public vqLotteryServices {
public:
    void OnWheelStopped(cocos2d::CCObject* owner, int value) override;
};
