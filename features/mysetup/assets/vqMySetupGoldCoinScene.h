#pragma once

#include "features/mysetup/assets/vqAssetBalancePage.h"

// The user's gold coins: the balance, their history and, where paying is offered, the way to exchange
// coins for them.
class vqMySetupGoldCoinScene : public vqAssetBalancePage {
public:
    static constexpr const char* kLayout = "ui/MySetup/my_gold_detail.json";
    static constexpr int kRuleKind = 8;

    class RechargeGoldCoinScene;

    static vqMySetupGoldCoinScene* create();
    // The page in a new scene; null when the layout does not load.
    static cocos2d::CCScene* scene();

private:
    vqMySetupGoldCoinScene();
    cocos2d::CCScene* entryScene() override;
    bool offersEntry() const override;
};
