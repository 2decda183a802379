/*
 * Puts a cart button over a book list and keeps its badge in step with the server. Create hides
 * the button, and the first good reply to requestCount shows it. A successful add pulses the
 * button and asks for the count again, so the number shown comes from the server and is not
 * counted up here. A tap opens the cart.
 */
#include "features/bookmall/common/vqBookMallFloatingCart.h"

#include "app/public/vqAppEntry.h"
#include "base/vqJson.h"
#include "features/bookmall/cart/vqBookMallTrolleyScene.h"
#include "features/bookmall/common/vqBookMallCells.h"
#include "features/bookmall/records/vqBookMallProductInfo.h"
#include "features/bookmall/requests/vqBookMallRequests.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCText.h"

#include <string>

using namespace cocos2d;

namespace {

constexpr float kPulseFactor = 1.1f;

}  // namespace

vqBookMallFloatingCart* vqBookMallFloatingCart::Create(CLCBase* root, CLCBase* buttonTemplate, const char* pulsed) {
    CLCBase* button = root ? CLCBase::Clone(buttonTemplate) : nullptr;
    if (button == nullptr)
        return nullptr;
    auto* cart = new vqBookMallFloatingCart();
    // The object is autoreleased as is usual in cocos2d, so a caller that keeps it should take its
    // own reference.
    cart->autorelease();
    // This is a plain pointer; the root, as the button's parent, holds the button, so the cart's
    // methods need that root alive.
    cart->m_pButton = button;
    // Only the pointer is stored, so the name must outlive the cart, as a string literal does.
    cart->m_pulsed = pulsed;
    button->setVisible(false);
    // In cocos2d a lower priority number is asked first, so the button gets a tap before the
    // handlers with higher numbers beneath it.
    button->setTouchPriority(kTouchPriority);
    button->setTouchMode(kCCTouchesOneByOne);
    button->setTouchEnabled(true);
    button->AddTouchNode(button, cart, touchnode_selector(vqBookMallFloatingCart::OnButtonTouch), false);
    root->addChild(button, kZOrder);
    return cart;
}

void vqBookMallFloatingCart::hide() {
    m_pButton->setVisible(false);
}

void vqBookMallFloatingCart::show() {
    m_pButton->setVisible(true);
}

void vqBookMallFloatingCart::requestCount() {
    vqBookMallRequests::Get(vqBookMallRequests::MallPath("ShoppingCart/GetUserShoppingCartCount"), this,
                            httpresponse_selector(vqBookMallFloatingCart::OnCountReply));
}

void vqBookMallFloatingCart::add(int productId) {
    vqBookMallRequests::PostEmpty(
        vqBookMallRequests::MallPath("ShoppingCart/AddToShoppingCart?" +
                                     vqBookMallRequests::Query("productId", productId)),
        this, httpresponse_selector(vqBookMallFloatingCart::OnAddReply));
}

void vqBookMallFloatingCart::OnCountReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr);
    // After a failed request the button and badge stay as they were, so a button not yet shown
    // remains hidden.
    if (reply == nullptr)
        return;
    m_pButton->setVisible(true);
    const int count = vqBookMallReadAmount(reply, "data");
    if (CLCBase* badge = m_pButton->FindByName("Image_45")) {
        // An empty cart keeps its button but loses the badge; its text is still set, to "0".
        badge->setVisible(count != 0);
        SetChildText(badge, "Label_46", std::to_string(count));
    }
}

void vqBookMallFloatingCart::OnAddReply(int status, vqHttpResponse* response, void*) {
    if (CheckHttpResult(status, response, 0, nullptr, nullptr) == nullptr)
        return;
    // The pulse waits for the server's yes, so a refused add gives no sign of success.
    vqBookMallPulseNode(m_pButton->FindByName(m_pulsed), kPulseFactor);
    requestCount();
}

void vqBookMallFloatingCart::OnButtonTouch(CCNode*, int phase) {
    if (phase == kTouchNodeTapped)
        vqAppEntryFactories::PushOrTell(vqBookMallTrolleyScene::scene(), GetRscString("@bookmall_title"));
}
