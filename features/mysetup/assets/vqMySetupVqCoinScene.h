#pragma once

#include "features/mysetup/assets/vqAssetBalancePage.h"

// The user's coins: the balance, asked again on every entry, their history and the way to buy more.
class vqMySetupVqCoinScene : public vqAssetBalancePage {
public:
    static constexpr const char* kLayout = "ui/MySetup/my_vexbi_detail.json";
    static constexpr int kRuleKind = 5;

    class RechargeVqCoinScene;

    static vqMySetupVqCoinScene* create();
    // The page in a new scene; null when the layout does not load.
    static cocos2d::CCScene* scene();

private:
    vqMySetupVqCoinScene();
    cocos2d::CCScene* entryScene() override;
};
