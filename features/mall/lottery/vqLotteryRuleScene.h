#pragma once

#include "features/mall/lottery/vqLotteryScreen.h"

struct vqLotteryInfo;

// The lottery's rules, its description as a text that takes no typing.
class vqLotteryRuleScene : public vqLotteryScreen {
public:
    static constexpr const char* kLayout = "ui/Lottery/hdgz.json";
    static vqLotteryRuleScene* create(const vqLotteryInfo* lottery);
    bool init() override;

private:
    const vqLotteryInfo* m_pLottery = nullptr;  // the home screen's, which stays below
};
