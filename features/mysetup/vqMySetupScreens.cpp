/*
 * Builds settings pages for callers elsewhere, so that they need only the service interface and
 * not each page's header. The plain methods pass the scene factory's result straight on, and the
 * caller decides what to do with it. The others check or convert an argument first: the payment
 * entry limits its count, the area picker needs its slot accepted, and the clear page reduces its
 * mode to a flag.
 */
#include "features/mysetup/vqMySetupScreens.h"

#include "features/mysetup/area/vqMySetupSelectAreaScene.h"
#include "features/mysetup/assets/RechargeGoldCoinScene.h"
#include "features/mysetup/assets/RechargeVqCoinScene.h"
#include "features/mysetup/assets/vqMySetupExperienceScene.h"
#include "features/mysetup/assets/vqMySetupGoldCoinScene.h"
#include "features/mysetup/msgcenter/vqMsgCenterHomeScene.h"
#include "features/mysetup/names/vqMdfNickName.h"
#include "features/mysetup/names/vqMdfUserID.h"
#include "features/mysetup/network/vqMySetupNetCheckScene.h"
#include "features/mysetup/phone/vqMdfPhoneScene.h"
#include "features/mysetup/password/vqMdfPswScene.h"
#include "features/mysetup/security/vqMySetupCipherPwd.h"
#include "features/mysetup/storage/vqMySetupClearScene.h"
#include "features/mysetup/zonebanner/EditImageScene.h"

cocos2d::CCScene* vqMySetupScreens::CreateMsgCenterHomeScene() {
    return vqMsgCenterHomeScene::scene();
}

cocos2d::CCScene* vqMySetupScreens::CreateGoldCoinScene() {
    return vqMySetupGoldCoinScene::scene();
}

cocos2d::CCScene* vqMySetupScreens::CreateExperienceScene() {
    return vqMySetupExperienceScene::scene();
}

cocos2d::CCScene* vqMySetupScreens::CreatePaymentEntryScene(const std::string& entry,
                                                            const std::vector<int>& numbers) {
    constexpr int kMostLinkedCount = 999;
    // Only the first number is used, and an empty list means 0, which is in range: {} opens the
    // page with 0, {999, 5} with 999, and {1000} gives null.
    const int count = numbers.empty() ? 0 : numbers.front();
    if (count < 0 || count > kMostLinkedCount)
        return nullptr;
    // The entry must match one of the two names exactly; any other text falls through to null.
    if (entry == "vqMySetupGoldCoinScene::RechargeGoldCoinScene::scene")
        return vqMySetupGoldCoinScene::RechargeGoldCoinScene::scene(count);
    if (entry == "vqMySetupVqCoinScene::RechargeVqCoinScene::scene")
        return vqMySetupVqCoinScene::RechargeVqCoinScene::scene(count);
    return nullptr;
}

cocos2d::CCScene* vqMySetupScreens::CreateGoldCoinRechargeScene(int amount, bool autoBuy) {
    return vqMySetupGoldCoinScene::RechargeGoldCoinScene::scene(amount, autoBuy);
}

cocos2d::CCScene* vqMySetupScreens::CreateSelectAreaScene(CAreaInfo** area) {
    vqMySetupSelectAreaScene* picker = vqMySetupSelectAreaScene::create();
    // The picker is wrapped in a scene only when it exists and accepts the slot; otherwise the
    // caller gets null and has nothing to push.
    return picker && picker->setAreaSlot(area) ? vqMySetupSelectAreaScene::SceneHolding(picker) : nullptr;
}

cocos2d::CCScene* vqMySetupScreens::CreateClearDataScene(int mode) {
    // Only 1 turns the flag on; 0, 2 or any other mode opens the page as the system settings page
    // does.
    return vqMySetupClearScene::scene(mode == 1);
}

cocos2d::CCScene* vqMySetupScreens::CreateNetCheckScene() {
    return vqMySetupNetCheckScene::scene(0);
}

cocos2d::CCScene* vqMySetupScreens::CreateModifyPasswordScene() {
    return vqMySetupHomeScene::vqMdfPswScene::scene();
}

cocos2d::CCScene* vqMySetupScreens::CreateNickNameScene() {
    return vqMdfNickName::scene();
}

cocos2d::CCScene* vqMySetupScreens::CreateLoginNameScene() {
    return vqMdfUserID::scene();
}

cocos2d::CCScene* vqMySetupScreens::CreateChangePhoneScene() {
    return vqMdfPhoneScene::scene();
}

cocos2d::CCScene* vqMySetupScreens::CreateCipherPwdScene() {
    return vqMySetupCipherPwd::scene();
}

cocos2d::CCScene* vqMySetupScreens::CreateBannerEditorScene() {
    return vqMySetupHomeScene::EditImageScene::scene();
}
