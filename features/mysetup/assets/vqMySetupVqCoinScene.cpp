#include "features/mysetup/assets/vqMySetupVqCoinScene.h"

#include "features/mysetup/assets/RechargeVqCoinScene.h"

namespace {

constexpr vqAssetBalanceFace kFace = {vqMySetupVqCoinScene::kLayout,
                                      vqMySetupVqCoinScene::kRuleKind,
                                      nullptr,
                                      nullptr,
                                      "@mysetup_vexcoin_topup",
                                      true};

}  // namespace

vqMySetupVqCoinScene::vqMySetupVqCoinScene() : vqAssetBalancePage(vqAssetDetailMember::kCoins, kFace) {}

vqMySetupVqCoinScene* vqMySetupVqCoinScene::create() {
    auto* page = new vqMySetupVqCoinScene();
    if (!page->init()) {
        delete page;
        return nullptr;
    }
    page->autorelease();
    return page;
}

cocos2d::CCScene* vqMySetupVqCoinScene::scene() {
    vqMySetupVqCoinScene* page = create();
    return page ? SceneHolding(page) : nullptr;
}

cocos2d::CCScene* vqMySetupVqCoinScene::entryScene() {
    return RechargeVqCoinScene::scene(0);
}
