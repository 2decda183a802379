#pragma once

#include "features/mall/lottery/vqLotteryScreen.h"

struct vqLotteryInfo;

// Nothing won: the tickets left, and a button back to the wheel.
class vqLotteryLoseScene : public vqLotteryScreen {
public:
    static constexpr const char* kLayout = "ui/Lottery/cjwj.json";
    static cocos2d::CCScene* scene(const vqLotteryInfo* lottery, int ticketsLeft);
    bool init() override;
    void onEnter() override;

private:
    int m_nTicketsLeft = 0;
    bool m_bEntered = false;
};
