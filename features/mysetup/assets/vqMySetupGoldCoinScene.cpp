#include "features/mysetup/assets/vqMySetupGoldCoinScene.h"

#include "app/public/vqAppSettings.h"
#include "features/mysetup/assets/RechargeGoldCoinScene.h"

namespace {

constexpr vqAssetBalanceFace kFace = {vqMySetupGoldCoinScene::kLayout, vqMySetupGoldCoinScene::kRuleKind,
                                      "@mysetup_jifen_detail",         "@mysetup_jifen_now",
                                      "@exchangegold_btntext",         false};

}  // namespace

vqMySetupGoldCoinScene::vqMySetupGoldCoinScene()
    : vqAssetBalancePage(vqAssetDetailMember::kGoldCoins, kFace) {}

vqMySetupGoldCoinScene* vqMySetupGoldCoinScene::create() {
    auto* page = new vqMySetupGoldCoinScene();
    if (!page->init()) {
        delete page;
        return nullptr;
    }
    page->autorelease();
    return page;
}

cocos2d::CCScene* vqMySetupGoldCoinScene::scene() {
    vqMySetupGoldCoinScene* page = create();
    return page ? SceneHolding(page) : nullptr;
}

bool vqMySetupGoldCoinScene::offersEntry() const {
    return vqApp::IsPayEnabled();
}

cocos2d::CCScene* vqMySetupGoldCoinScene::entryScene() {
    return RechargeGoldCoinScene::scene(0);
}
