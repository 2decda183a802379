/*
 * Shows the page after a book payment, with controls that lead back, to the orders or to a QR code
 * for sharing. scene() stores the bought books, and shareLink later builds the link from their ids
 * and the user's id when the share picture is tapped. The ways out treat the scene stack
 * differently: leaving pops this page, the orders replace it, and the QR page is shown on top of
 * it.
 */
#include "features/bookmall/paid/vqBookMallPaySuccessScene.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppEntry.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqAppSettings.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/bookmall/common/vqBookMallShareLink.h"
#include "features/bookmall/orders/vqBookMallOrderListScene.h"
#include "features/bookmall/share/vqBookMallQRScene.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCButton.h"

using namespace cocos2d;

CCScene* vqBookMallPaySuccessScene::scene(const std::vector<vqBookMallProductInfo>& books) {
    vqBookMallPaySuccessScene* screen = create();
    if (screen == nullptr)
        return nullptr;
    // Set after create(), so init cannot rely on the books.
    screen->m_books = books;
    return SceneHolding(screen);
}

bool vqBookMallPaySuccessScene::init() {
    pageAppId = kAppId;
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    auto* root = static_cast<CLCBase*>(rootControl);
    auto* back = FindChildAs<CLCButton>(root, "Button_3");
    auto* more = FindChildAs<CLCButton>(root, "Button_continue");
    auto* orders = FindChildAs<CLCButton>(root, "Button_check");
    CLCBase* share = root->FindByName("Image_14");
    // A layout without one of these controls makes init fail, and scene() then returns null.
    if (!back || !more || !orders || !share)
        return false;
    // Back and continue share one handler: both just pop this page.
    back->event.SetHandler(this, event_selector(vqBookMallPaySuccessScene::OnLeave), nullptr);
    more->event.SetHandler(this, event_selector(vqBookMallPaySuccessScene::OnLeave), nullptr);
    orders->event.SetHandler(this, event_selector(vqBookMallPaySuccessScene::onCheckOrdersClicked), nullptr);
    root->AddTouchNode(share, this, touchnode_selector(vqBookMallPaySuccessScene::onShareTapped), false);
    return true;
}

void vqBookMallPaySuccessScene::keyBackClicked() {
    CCDirector::sharedDirector()->popScene();
}

bool vqBookMallPaySuccessScene::OnLeave(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        keyBackClicked();
    return true;
}

bool vqBookMallPaySuccessScene::onCheckOrdersClicked(int id, void*, void*, void*) {
    // The orders take this page's place: there is no way back to it.
    if (id != vqEvents::kClicked)
        return true;
    // 0 opens the tab of all orders; with a null host, no tab host counts that page.
    if (CCScene* orders = vqBookMallOrderListScene::scene(0, nullptr))
        CCDirector::sharedDirector()->replaceScene(orders);
    return true;
}

std::string vqBookMallPaySuccessScene::shareLink() const {
    std::vector<int> ids;
    for (const vqBookMallProductInfo& book : m_books)
        ids.push_back(book.Id);
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    // The ids keep the order of the books, repeats included. Without a signed-in user the link is
    // built with user id 0.
    return vqBookMallBooksShareLink(vqBookMallSharePageOf(vqApp::GetShareServer()), ids, user ? user->m_nUserID : 0);
}

void vqBookMallPaySuccessScene::onShareTapped(CCNode*, int phase) {
    if (phase == kTouchNodeTapped)
        vqAppEntryFactories::PushOrTell(vqBookMallQRScene::scene(shareLink()), GetRscString("@bookmall_title"));
}
