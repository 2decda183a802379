/*
 * Sells the shop's coin products over its RPC: the product list fills the boxes, the checked one
 * becomes an order, and the order string opens the payment scene. The list is asked for on the
 * first entry only, the product detail on each entry, and that detail serves only as a check that
 * coins can be sold. The shop requests go through call, which counts them in m_nAsking; each reply
 * handler must take its one off before it can return. m_nPlaced says how many entries of
 * m_products, and so how many boxes, hold a product.
 */
#include "features/mysetup/assets/RechargeVqCoinScene.h"

#include "app/public/vqAppClients.h"
#include "app/public/vqAppEntry.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <vector>

using namespace cocos2d;
using Page = vqMySetupVqCoinScene::RechargeVqCoinScene;

namespace {

constexpr const char* kPrice = "zzz";
constexpr const char* kLabel = "Label_11";
// The payment kind of a coin order.
constexpr int kCoinPayment = 1;

int64_t int64Of(vqJson* object, const char* key, int64_t fallback) {
    return vqJson::Int64Of(object ? object->findNode(key, false) : nullptr, fallback);
}

// The object must not be null; a missing array and an empty one both count as no entries.
bool hasEntries(vqJson* object, const char* key) {
    std::vector<vqJsonNode*>* entries = object->getArray(key);
    return entries && !entries->empty();
}

}  // namespace

Page* Page::create() {
    auto* page = new RechargeVqCoinScene();
    if (!page->init()) {
        delete page;
        return nullptr;
    }
    page->autorelease();
    return page;
}

CCScene* Page::scene(int count) {
    RechargeVqCoinScene* page = create();
    if (!page)
        return nullptr;
    page->count = count;
    return SceneHolding(page);
}

// In doubles from whole cents: exact for every price the shop can name.
std::string Page::PriceLine(const std::string& name, const Product& product) {
    std::string text;
    const double price = static_cast<double>(product.price) / 100;
    // Cents times percent are ten-thousandths of the shown unit: 1000 cents at 80 percent give a
    // price of 10.00 and 80 * 1000 / 10000 = 8.00 to pay. At 100 percent the two would be equal,
    // so one figure is enough.
    if (product.discount == 100)
        FormatRscString(&text, "@charge_price_ex", name.c_str(), price);
    else
        FormatRscString(&text, "@charge_price_discount_ex", name.c_str(), price,
                        static_cast<double>(product.discount * product.price) / 10000);
    return text;
}

bool Page::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout) || !BindBack("Button_3"))
        return false;
    auto* root = static_cast<CLCBase*>(rootControl);
    auto* buy = FindChildAs<CLCButton>(root, "Button_39_0");
    if (!buy || !root->FindByName(kPrice) ||
        !m_boxes.bind(root, this, event_selector(RechargeVqCoinScene::onProductClicked)))
        return false;
    // The boxes start hidden and onCoinProductsReply shows one per product, so places past the
    // sixth stay hidden.
    for (int i = 0; i < vqRechargeBoxes::kCount; ++i)
        m_boxes.box(i)->setVisible(false);
    SetChildText(root, "Top_z", GetRscString("@mysetup_vexcoin_topup", ""));
    SetChildText(root, kPrice, "");
    buy->SetText(GetRscString("@charge_buy_now", ""));
    buy->event.SetHandler(this, event_selector(RechargeVqCoinScene::onBuyClicked), nullptr);
    return true;
}

void Page::onEnter() {
    if (IsFirstEnter()) {
        CEasyScene::onEnter();
        requestCoinProducts();
    } else {
        CEasyScene::onEnter();
    }
    requestProductDetail();
}

bool Page::call(const char* method, vqJson* params, SEL_HttpResponse callback) {
    CVQHttpClient* api = vqApp::GetApiClient();
    // Counted only when the client accepts the call, as only a reply counts it down again; a
    // refused call shows no waiting box either.
    if (!api || !api->CallRpc(kShopPath, method, params, this, callback, nullptr))
        return false;
    ++m_nAsking;
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, ccc3(255, 255, 255), ccc3(0, 0, 0));
    return true;
}

void Page::requestCoinProducts() {
    vqJson params;
    params.setInt("v1", 1);
    call("CoinProductList", &params, httpresponse_selector(RechargeVqCoinScene::onCoinProductsReply));
}

void Page::requestProductDetail() {
    vqJson params;
    params.setInt("product_id", kCoinProductId);
    params.setInt("show_field", 0);
    call("GetProductDetail", &params, httpresponse_selector(RechargeVqCoinScene::onProductDetailReply));
}

void Page::onCoinProductsReply(int status, vqHttpResponse* response, void*) {
    --m_nAsking;
    GetDialogServices().HideWaitingBox();
    vqJson* reply = CheckHttpResultC200(status, response, 0, 0, 0);
    if (!reply)
        return;
    std::vector<vqJsonNode*>* products = reply->getArray("v");
    // Only a missing list leads to the closing message; an empty one leaves the boxes as they are
    // and nothing chosen.
    if (!products) {
        showUnavailable();
        return;
    }
    m_nPlaced = 0;
    // m_nPlaced moves on only for a real object, so skipped entries leave no gap, and a box and
    // its product share one index. A seventh product is ignored.
    for (vqJsonNode* node : *products) {
        if (m_nPlaced == kProductPlaces)
            break;
        vqJson* item = node && node->kind == vqJsonNode::kObject ? node->getObject() : nullptr;
        if (!item)
            continue;
        Product& product = m_products[m_nPlaced];
        product.id = int64Of(item, "Id", 0);
        product.price = int64Of(item, "Price", 0);
        product.discount = int64Of(item, "Discount", 100);
        CLCCheckButton* box = m_boxes.box(m_nPlaced);
        SetChildText(box, kLabel, item->getString("Name", ""));
        box->setVisible(true);
        ++m_nPlaced;
    }
    // With four products a count of 2 chooses the third; 4 or -1 lies outside and leaves the price
    // line empty.
    choose(count >= 0 && count < m_nPlaced ? count : -1);
}

void Page::choose(int place) {
    m_boxes.choose(place);
    // The product's name is kept only in its box's label, so it is read back from there. A place
    // that is not negative must be below m_nPlaced, as it indexes m_products.
    const std::string line =
        place < 0 ? std::string()
                  : PriceLine(FindChildAs<CLCText>(m_boxes.box(place), kLabel)->GetDisplayText(), m_products[place]);
    SetChildText(static_cast<CLCBase*>(rootControl), kPrice, line);
}

bool Page::onProductClicked(int id, void*, void*, void* userData) {
    if (id != CLCCheckButton::kEventClicked)
        return false;
    const int place = vqRechargeBoxes::PlaceOf(userData);
    if (place >= 0 && place < m_nPlaced)
        choose(place);
    return true;
}

bool Page::onBuyClicked(int id, void*, void*, void*) {
    if (id != CLCButton::kEventClicked)
        return false;
    const int place = m_boxes.checkedBox();
    if (place < 0 || place >= m_nPlaced) {
        GetDialogServices().ShowMsgBox("@msg_mysetup_please_chose_vqcoin_type", nullptr, kMsgBoxExclamationIcon,
                                       nullptr, nullptr);
        return true;
    }
    vqJson params;
    params.setInt64("ProductId", m_products[place].id);
    params.setInt("ProductNumber", 1);
    call("VexCoinSubmitOrder", &params, httpresponse_selector(RechargeVqCoinScene::onSubmitOrderReply));
    return true;
}

void Page::onSubmitOrderReply(int status, vqHttpResponse* response, void*) {
    --m_nAsking;
    GetDialogServices().HideWaitingBox();
    vqJson* reply = CheckHttpResultC200(status, response, 0, 0, 0);
    if (!reply)
        return;
    const std::string order = reply->getString("v", "");
    if (order.empty())
        return;
    // Set before the scene is made, because the payment gets the field's address and what it
    // writes must not be overwritten. The page has to outlive the payment scene, beneath which it
    // stays on the scene stack.
    paymentStatus = 1;
    if (CCScene* payment = vqCreatePaymentScene(order.c_str(), &paymentStatus, kCoinPayment, false))
        CCDirector::sharedDirector()->pushScene(payment);
}

void Page::onProductDetailReply(int status, vqHttpResponse* response, void*) {
    --m_nAsking;
    GetDialogServices().HideWaitingBox();
    vqJson* reply = CheckHttpResultC200(status, response, 0, 0, 0, false);
    vqJson* detail = reply ? reply->getObject("v", false) : nullptr;
    if (!detail || !hasEntries(detail, "sale_price")) {
        showUnavailable();
        return;
    }
    // A missing disvalue counts as 1 and a 0 is turned into 1, and then sale_price alone is
    // enough. A value such as 0.8 also needs entries in sell_price.
    float discount = detail->getFloat("disvalue", 1);
    if (discount == 0)
        discount = 1;
    if (discount != 1 && !hasEntries(detail, "sell_price"))
        showUnavailable();
}

void Page::showUnavailable() {
    GetDialogServices().ShowMsgBox("@mysetup_cant_vqcoin_recharge", nullptr, kMsgBoxOk | kMsgBoxFailIcon, this,
                                   msgbox_selector(RechargeVqCoinScene::onUnavailableClosed));
}

// Whatever closes the box closes the page with it.
void Page::onUnavailableClosed(int, int, void*, void*) {
    CCDirector* director = CCDirector::sharedDirector();
    // Pops only while the running scene's user object is this page; with another scene on top,
    // popScene would remove that one instead.
    if (director->getRunningScene() && director->getRunningScene()->getUserObject() == this)
        director->popScene();
}
