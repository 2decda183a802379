#pragma once

#include "features/mall/lottery/vqLotteryScreen.h"

struct vqLotteryPrize;

// Gold coins won: the prize and its description. Leaving it asks for the user's assets again, which the
// prize has changed.
class vqLotteryWinGoldScene : public vqLotteryScreen {
public:
    static constexpr const char* kLayout = "ui/Lottery/cjxnj.json";
    static cocos2d::CCScene* scene(const vqLotteryPrize* prize);
    bool init() override;
    void onEnter() override;

protected:
    void Close() override;

private:
    const vqLotteryPrize* m_pPrize = nullptr;  // the home screen's, which stays below
    bool m_bEntered = false;
};
