// The one place where orders are paid: the points-payment scene, when this installation and launch mode
// let the user pay.

#include "app/shell/AppDelegate.h"
#include "app/public/vqAppEntry.h"
#include "app/public/vqAppSettings.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"

namespace {

constexpr int kPaymentApp = 1048;

}  // namespace

cocos2d::CCScene* vqCreatePaymentScene(const char* orderText, int* statusSlot, int kind, bool force) {
    if (!force && !vqApp::IsPayEnabled()) {
        GetDialogServices().CloseCurrentPopup();
        GetDialogServices().ShowMessageBox("@vorin_nopay_on_other_platform",
                                           {{"@btntxt_ok", vqAnswers::kOk}});
        return nullptr;
    }
    vqAppEntry entry;
    entry.appId = kPaymentApp;
    entry.entry = "vqVorinScene::create";
    entry.text = orderText ? orderText : "";
    entry.numbers = {kind};
    entry.statusSlot = statusSlot;
    return vqAppEntryFactories::Create(entry);
}

cocos2d::CCScene* AppDelegate::CreatePayScene(const char* orderText, int* statusSlot, int kind, bool force) {
    return vqCreatePaymentScene(orderText, statusSlot, kind, force);
}

bool AppDelegate::OpenPayment(const char* orderText, int* statusSlot, int kind, bool force) {
    cocos2d::CCScene* scene = CreatePayScene(orderText, statusSlot, kind, force);
    if (!scene)
        return false;
    cocos2d::CCDirector::sharedDirector()->pushScene(scene);
    return true;
}
