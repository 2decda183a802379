#include "features/mall/vqMallRegistration.h"

#include "features/mall/around/vqAroundInfoScene.h"
#include "features/mall/goods/vqMallHomeScene.h"
#include "features/mall/lottery/vqLotteryHomeScene.h"
#include "features/mall/partner/vq3tpAuthorizeScene.h"
#include "features/mall/payment/vqVorinScene.h"
#include "ui/widgets/popups/vqMySetupServices.h"

vqMallRegistration::vqMallRegistration()
    : vqFeatureRegistration("mall"),
      m_payment(kPaymentAppId, CreatePaymentEntry),
      m_lottery(kLotteryAppId, CreateLotteryEntry),
      m_around(vqAroundInfoScene::kAppId, CreateAroundEntry),
      m_partner(vq3tpAuthorizeScene::kAppId, CreatePartnerEntry),
      m_goods(vqMallHomeScene::kAppId, CreateGoodsEntry) {}

cocos2d::CCScene* vqMallRegistration::CreatePaymentEntry(const vqAppEntry& entry) {
    if (entry.entry == "vqVorinScene::create")
        return vqVorinScene::scene(entry.text.c_str(), entry.statusSlot,
                                   entry.numbers.empty() ? 0 : entry.numbers.front());
    if (cocos2d::CCScene* scene = GetMySetupServices().CreatePaymentEntryScene(entry.entry, entry.numbers))
        return scene;
    return vqAppEntryFactories::CreatePlaceholder(entry);
}

cocos2d::CCScene* vqMallRegistration::CreateLotteryEntry(const vqAppEntry& entry) {
    if (entry.entry == "vqLotteryHomeScene::scene")
        return vqLotteryHomeScene::scene(entry.params);
    return vqAppEntryFactories::CreatePlaceholder(entry);
}

cocos2d::CCScene* vqMallRegistration::CreateAroundEntry(const vqAppEntry& entry) {
    if (entry.entry == "vqAroundInfoScene::scene")
        return vqAroundInfoScene::scene();
    return vqAppEntryFactories::CreatePlaceholder(entry);
}

cocos2d::CCScene* vqMallRegistration::CreatePartnerEntry(const vqAppEntry& entry) {
    if (entry.entry == "vq3tpAuthorizeScene::scene")
        return vq3tpAuthorizeScene::scene(entry.numbers.empty() ? 0 : entry.numbers.front());
    return vqAppEntryFactories::CreatePlaceholder(entry);
}

cocos2d::CCScene* vqMallRegistration::CreateGoodsEntry(const vqAppEntry& entry) {
    if (entry.entry == "vqMallHomeScene::scene")
        return vqMallHomeScene::scene();
    return vqAppEntryFactories::CreatePlaceholder(entry);
}
