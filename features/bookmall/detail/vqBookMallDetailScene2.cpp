/*
 * Shows one book with its price, sale clock, discount, coupons and content, and lets the user buy
 * it, add it to the cart or mark it as a favourite. The first onEnter asks for the product; its
 * reply fills the list with clones of templates taken from the layout and then shows the button
 * bar. Coupons come in a later reply, which redraws the price and re-sorts the list. Buying runs
 * through a chain of callbacks: count, default address, settlement.
 */
#include "features/bookmall/detail/vqBookMallDetailScene2.h"

#include "app/public/vqAppEntry.h"
#include "app/public/vqShellServices.h"
#include "app/public/vqUriOrigin.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/bookmall/address/vqBookMallAddAddressScene.h"
#include "features/bookmall/cart/vqBookMallTrolleyScene.h"
#include "features/bookmall/detail/vqBookMallInputCountScene.h"
#include "features/bookmall/home/vqBookMallLink.h"
#include "features/bookmall/common/vqBookMallCells.h"
#include "features/bookmall/common/vqBookMallLinks.h"
#include "features/bookmall/records/vqBookMallTexts.h"
#include "features/bookmall/requests/vqBookMallRequests.h"
#include "features/bookmall/settlement/vqBookMallSettlementScene.h"
#include "runtime/CURI.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <cstdio>

using namespace cocos2d;

namespace {

// The list is sorted by these values, not by the time a cell was added. The coupon cell comes last
// of all, yet 6 puts it between the discount at 4 and the content at 8.
enum Order { kTitleOrder = 1, kPriceOrder = 2, kSaleOrder = 3, kDiscountOrder = 4, kCouponOrder = 6, kContentOrder = 8 };
// The roles travel as the handler's user data, so one OnBarButton serves all three buttons.
enum BarButton { kCustomerService = 1, kCart, kFavourite };
constexpr int kAddToCartTag = 1;
constexpr int kBuyNowTag = 2;
constexpr int kOkButtonFlag = 1;
constexpr int kOkAndCancel = 3;
constexpr ccColor3B kEndedColour{166, 166, 166};
constexpr float kPulseFactor = 1.1f;

CCScene* NotYet() {
    vqAppEntryFactories::TellNotInThisVersion(GetRscString("@bookmall_title"));
    return nullptr;
}

// The percentage is the part of the price still to pay, shown in tenths: 80 gives "8" and 85 gives
// "8.5".
std::string DiscountText(int percent) {
    char text[16];
    if (percent % 10 == 0)
        std::snprintf(text, sizeof text, "%d", percent / 10);
    else
        std::snprintf(text, sizeof text, "%.01f", percent / 10.0);
    return text;
}

}  // namespace

CCScene* vqBookMallDetailScene2::scene(int productId) {
    if (productId <= 0)
        return nullptr;
    vqBookMallDetailScene2* screen = create();
    if (screen == nullptr)
        return nullptr;
    // The id is set after create, which is early enough because init does not use it; the first
    // request goes out in onEnter.
    screen->m_nProductId = productId;
    return SceneHolding(screen);
}

// This is the other way to set the book, from a link's parameters. It must run before the first
// onEnter, which puts the id into the request; a negative id becomes 0.
void vqBookMallDetailScene2::setParams(const CURI* params) {
    m_nProductId = std::max(0, vqBookMallLink::Int(params, "bookid"));
}

// The templates were taken out of the layout and are held here, so they are released here. Some
// may be null when bindLayout found the layout incomplete. The clones on show belong to the list
// and are not touched.
vqBookMallDetailScene2::~vqBookMallDetailScene2() {
    for (CLCBase* kept : {m_pPriceCell, m_pCountdownCell, m_pTitleCell, m_pCouponCell, m_pTextCell, m_pDiscountCell})
        if (kept)
            kept->release();
}

bool vqBookMallDetailScene2::init() {
    pageAppId = kAppId;
    // The steps depend on one another from left to right: bindLayout searches the controls that
    // the layout load creates, so it runs only after a successful load.
    return CEasyScene::init() && LoadLayoutAsControls(kLayout) && bindLayout();
}

bool vqBookMallDetailScene2::bindLayout() {
    auto* root = static_cast<CLCBase*>(rootControl);
    auto* list = FindChildAs<CLCListView>(root, "ListView_32");
    auto* back = FindChildAs<CLCButton>(root, "Button_3");
    // The templates are taken out before RemoveAllCells below, so that emptying the list cannot
    // destroy any that lie in it.
    m_pPriceCell = CLCBase::TakeOut(root->FindByName("Panel_57_0"));
    m_pCountdownCell = CLCBase::TakeOut(root->FindByName("Panel_56_0"));
    m_pTitleCell = CLCBase::TakeOut(root->FindByName("Panel_66"));
    m_pCouponCell = CLCBase::TakeOut(root->FindByName("Panel_31"));
    m_pTextCell = CLCBase::TakeOut(root->FindByName("Panel_53"));
    m_pDiscountCell = CLCBase::TakeOut(root->FindByName("Panel_56"));
    m_pBar = root->FindByName("Panel_400_0");
    m_pCartButton = FindChildAs<CLCCheckButton>(root, "CheckBox_92");
    m_pFavourite = FindChildAs<CLCCheckButton>(root, "CheckBox_130_0");
    // Everything the later methods use without a null check is required here, such as the bar, the
    // cart button and the favourite button. On failure, the templates already taken wait in their
    // members for the destructor.
    if (!list || !list->listView || !back || !m_pPriceCell || !m_pCountdownCell || !m_pTitleCell || !m_pCouponCell ||
        !m_pTextCell || !m_pDiscountCell || !m_pBar || !m_pCartButton || !m_pFavourite)
        return false;
    m_pList = list->listView;
    m_pList->RemoveAllCells();
    back->event.SetHandler(this, event_selector(vqBookMallDetailScene2::OnBack), nullptr);
    if (CLCBase* search = root->FindByName("Button_25"))
        search->setVisible(false);
    // Parts of the layout this screen does not show.
    for (const char* unused : {"Panel_55", "Panel_56_1", "Image_200"})
        if (CLCBase* part = CLCBase::TakeOut(root->FindByName(unused)))
            part->release();
    // The bar stays hidden until showProduct has filled the record, because its buttons work on
    // the book's id, limit and sale state.
    m_pBar->setVisible(false);
    return true;
}

// cocos2d calls this again whenever a pushed screen closes and this one returns. The product and
// the bar are set up once; a return asks just for the cart count, which the cart or settlement
// screen may have changed.
void vqBookMallDetailScene2::onEnter() {
    const bool first = !m_bEntered;
    m_bEntered = true;
    CEasyScene::onEnter();
    if (!first) {
        requestCartCount();
        return;
    }
    bindBar();
    vqBookMallRequests::Get(
        vqBookMallRequests::MallPath("GetProductInfo?" + vqBookMallRequests::Query("productId", m_nProductId)), this,
        httpresponse_selector(vqBookMallDetailScene2::OnProductReply));
    requestCartCount();
}

void vqBookMallDetailScene2::keyBackClicked() {
    CCDirector::sharedDirector()->popScene();
}

void vqBookMallDetailScene2::bindBar() {
    const std::pair<const char*, int> buttons[] = {
        {"CheckBox_130", kCustomerService}, {"CheckBox_92", kCart}, {"CheckBox_130_0", kFavourite}};
    for (const auto& [name, role] : buttons) {
        auto* button = FindChildAs<CLCCheckButton>(m_pBar, name);
        if (button == nullptr)
            continue;
        // The code sets the check marks itself: toggleFavourite reads the mark as the state before
        // the tap, and OnFavouriteReply changes it after the server has agreed.
        button->manualCheck = true;
        button->SetChecked(false);
        button->UpdateState();
        button->event.SetHandler(this, event_selector(vqBookMallDetailScene2::OnBarButton),
                                 reinterpret_cast<void*>(static_cast<intptr_t>(role)));
    }
    const std::pair<const char*, int> images[] = {{"Image_201_0", kAddToCartTag}, {"Image_201", kBuyNowTag}};
    for (const auto& [name, tag] : images)
        if (CLCBase* image = m_pBar->FindByName(name)) {
            // The tag tells OnBarTouch which of the two images was tapped, as both share that
            // handler.
            image->setTag(tag);
            m_pBar->AddTouchNode(image, this, touchnode_selector(vqBookMallDetailScene2::OnBarTouch), false);
        }
    // No number is known yet; OnCartCountReply shows the badge when the count is not zero.
    if (CLCBase* badge = m_pBar->FindByName("Image_39"))
        badge->setVisible(false);
}

void vqBookMallDetailScene2::requestCartCount() {
    vqBookMallRequests::Get(vqBookMallRequests::MallPath("ShoppingCart/GetUserShoppingCartCount"), this,
                            httpresponse_selector(vqBookMallDetailScene2::OnCartCountReply));
}

void vqBookMallDetailScene2::OnCartCountReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr);
    CLCBase* badge = m_pBar->FindByName("Image_39");
    // A failed count leaves the badge with its last number, as the rest of the screen does not
    // depend on it.
    if (reply == nullptr || badge == nullptr)
        return;
    const int count = vqBookMallReadAmount(reply, "data");
    badge->setVisible(count != 0);
    SetChildText(badge, "Label_411", std::to_string(count));
}

// The box has a single button, and the screen closes when OnFailureClosed receives its answer, so
// the user can read the message first.
void vqBookMallDetailScene2::failAndClose(const char* message) {
    GetDialogServices().ShowMsgBox(GetMsgString(message), nullptr, kOkButtonFlag, this,
                                   msgbox_selector(vqBookMallDetailScene2::OnFailureClosed));
}

void vqBookMallDetailScene2::OnFailureClosed(int, int buttonId, void*, void*) {
    if (buttonId == vqAnswers::kOk)
        keyBackClicked();
}

void vqBookMallDetailScene2::OnProductReply(int status, vqHttpResponse* response, void*) {
    // A failed request hands the same callback to the check, so it ends like a reply without
    // "data": the screen has nothing to show and closes.
    vqJson* reply = CheckHttpResult(status, response, 0, this, msgbox_selector(vqBookMallDetailScene2::OnFailureClosed));
    if (reply == nullptr)
        return;
    vqJson* data = reply->getObject("data", false);
    if (data == nullptr) {
        failAndClose("@msg_mysetup_getproduct_fail");
        return;
    }
    showProduct(data);
}

// Both records are parsed first, since every later step reads them: the coupon request sends the
// id and price, and the sale state decides which row appears. Sorting and layout come after the
// cells are added, and the bar appears at the end.
void vqBookMallDetailScene2::showProduct(vqJson* data) {
    m_product.parse(data->getObject("ProductBaseInfo", false));
    // The count stands beside the base record in the reply; addToCart later checks it against the
    // book's limit.
    m_product.CountInCart = vqBookMallReadAmount(data, "CountInCart");
    m_detail.parse(data->getObject("DetailInfo", false));
    // This flag picks the clock or the ended row in addSaleState and also lets OnBarTouch accept
    // taps.
    m_bOnSale = m_detail.IsOnSale(m_product.Type);
    requestCoupons();
    addTitle();
    // Prices appear at once without a coupon; OnCouponsReply may replace them with reduced ones.
    addPrices(0);
    addSaleState();
    addClassDiscount(data->getInt("ClassDiscount", 0));
    addContent();
    m_pList->SortCells(CompareControlOrder);
    m_pList->Relayout(0);
    m_pList->ScrollToBeginning(false);
    m_pFavourite->SetChecked(data->getInt("IsCollection", 0) > 0);
    m_pFavourite->UpdateState();
    m_pBar->setVisible(true);
}

// Templates are cloned and stay unused themselves, so one can serve several rows, as the title
// template does for the ended notice. The result may be null.
CLCBase* vqBookMallDetailScene2::copyOf(CLCBase* source) {
    CLCBase* copy = CLCBase::Clone(source);
    if (copy)
        copy->setVisible(true);
    return copy;
}

// A null cell is ignored, so callers may pass a failed clone straight on. The order takes effect
// with the next SortCells and Relayout, which the callers run after their last cell.
void vqBookMallDetailScene2::addCell(CLCBase* cell, int order, int subOrder) {
    if (cell == nullptr)
        return;
    cell->SetLayoutOrder(order, subOrder, 0);
    m_pList->AddNode(cell);
}

void vqBookMallDetailScene2::addTitle() {
    CLCBase* title = copyOf(m_pTitleCell);
    if (title == nullptr)
        return;
    SetChildText(title, "Label_69_0", m_product.ProductName);
    addCell(title, kTitleOrder, 0);
}

// The reduction is in cents, and 0 means no coupon. At a selling price of 3000 and a list price of
// 5000, 0 shows 3000 with 5000 struck; a reduction of 500 shows 2500 with 3000 struck, so the user
// sees what the coupon saves.
void vqBookMallDetailScene2::addPrices(int couponReduction) {
    if (m_product.Type != 0 && m_product.Type != 1)
        return;
    // The coupon reply calls this a second time; removing the earlier row keeps the list from
    // showing two prices.
    if (m_pShownPrices)
        m_pList->RemoveNode(m_pShownPrices);
    m_pShownPrices = copyOf(m_pPriceCell);
    if (m_pShownPrices == nullptr)
        return;
    // A coupon worth more than the book gives 0, not a negative price; the subtraction is done in
    // 64 bits.
    const int64_t price = std::max<int64_t>(0, static_cast<int64_t>(m_product.RealPrice) - couponReduction);
    const int64_t listPrice = couponReduction != 0 ? m_product.RealPrice : m_product.OriginalPrice;
    CLCBase* priceLabel = m_pShownPrices->FindByName("Label_58_0");
    CLCBase* listLabel = m_pShownPrices->FindByName("Label_58_1");
    // The gap is measured on the fresh clone, before ShowPrices moves the list price and the
    // layout's spacing is lost.
    const float gap = priceLabel && listLabel ? listLabel->getPositionX() - priceLabel->getPositionX() -
                                                    priceLabel->getContentSize().width
                                              : 0;
    vqBookMallCells::ShowPrices(priceLabel, price, listLabel, listPrice, m_pShownPrices->FindByName("Panel_60"), gap);
    std::string sold;
    FormatRscString(&sold, m_product.Type == 1 ? "@bookmall_already_sold" : "@bookmall_already_buy_people",
                    m_product.Sales);
    SetChildText(m_pShownPrices, "Label_58", sold);
    if (CLCBase* bottom = m_pShownPrices->FindByName("Panel_153_0"))
        bottom->setPositionY(0);
    addCell(m_pShownPrices, kPriceOrder, 0);
}

// Only books of Type 0 have an offer with an end. They get either a running clock or, when the
// sale is over, a grey notice made from the title template.
void vqBookMallDetailScene2::addSaleState() {
    if (m_product.Type != 0)
        return;
    if (!m_bOnSale) {
        CLCBase* ended = copyOf(m_pTitleCell);
        if (auto* label = ended ? FindChildAs<CLCText>(ended, "Label_69_0") : nullptr) {
            label->SetText(GetRscString("@labeltxt_research_finished"));
            label->SetTextColor(kEndedColour);
        }
        addCell(ended, kSaleOrder, 0);
        return;
    }
    m_pShownCountdown = copyOf(m_pCountdownCell);
    if (m_pShownCountdown == nullptr)
        return;
    if (CLCBase* hidden = m_pShownCountdown->FindByName("Label_135_1"))
        hidden->setVisible(false);
    // The clock starts from the detail record's dates and not from the device's time, so a wrongly
    // set device shows the same remaining time. For a start of 1000 and an end of 1090 it begins
    // at 1 minute 30 seconds.
    m_nNow = m_detail.CreateDate;
    m_nEnd = m_detail.EndDate;
    // The first value is drawn before the timer starts; otherwise the layout's sample text would
    // stand for a second.
    showCountdown();
    addCell(m_pShownCountdown, kSaleOrder, 0);
    schedule(schedule_selector(vqBookMallDetailScene2::tick), 1.0f);
}

void vqBookMallDetailScene2::tick(float) {
    ++m_nNow;
    showCountdown();
}

void vqBookMallDetailScene2::showCountdown() {
    // The names run from seconds to days, the order ShowCountdown expects.
    vqBookMallCells::ShowCountdown(m_pShownCountdown, m_nEnd - m_nNow,
                                   {"Label_152", "Label_151", "Label_150", "Label_149"});
}

void vqBookMallDetailScene2::addClassDiscount(int percent) {
    // The value 0, also the default for a missing field, and 100 mean no discount, so neither adds
    // a row.
    if (percent < 1 || percent > 99)
        return;
    CLCBase* cell = copyOf(m_pDiscountCell);
    if (cell == nullptr)
        return;
    SetChildText(cell, "Label_57_1", DiscountText(percent));
    std::string saving;
    // The price is in cents and the saving is shown in whole units: 85 percent of a price of 2000
    // saves 15 / 100 * 2000 / 100 = 3.
    FormatRscString(&saving, "@bookmall_discount_in_detail2", (100 - percent) / 100.0 * m_product.RealPrice / 100.0);
    SetChildText(cell, "Label_57", saving);
    CLCBase* label = cell->FindByName("Label_57");
    // The saving's text varies in width, so the label behind it is moved to its end.
    if (CLCBase* after = cell->FindByName("Label_57_0"); label && after)
        after->setPositionX(label->getPositionX() + vqBookMallCells::TextWidth(label));
    addCell(cell, kDiscountOrder, 0);
}

// The book's content is a JSON array held in a string, with pictures and texts mixed. Each item
// becomes a cell whose sub-order is its index, so skipped items leave gaps but the sequence holds.
void vqBookMallDetailScene2::addContent() {
    // The length is checked before parsing, so an oversized text costs no parse and adds no
    // content; kMaxContentItems then bounds the number of items visited.
    if (m_detail.Content.size() > kMaxContentText)
        return;
    vqJson items;
    std::vector<vqJsonNode*>* list = items.parse(m_detail.Content.c_str()) ? items.getArray("") : nullptr;
    if (list == nullptr)
        return;
    const float width = m_pList->getViewSize().width;
    for (size_t i = 0; i < list->size() && i < kMaxContentItems; ++i) {
        vqJson* item = (*list)[i] ? (*list)[i]->getObject() : nullptr;
        if (item == nullptr)
            continue;
        if (item->getInt("PicType", 0) == 2) {
            CLCBase* cell = copyOf(m_pTextCell);
            if (cell)
                SetChildText(cell, "Label_54", item->getString("content", ""));
            addCell(cell, kContentOrder, static_cast<int>(i));
            continue;
        }
        if (item->getInt("PicType", 0) != 1)
            continue;
        // The sizes come from the server, so they are clamped to 0 to 10000 before they are used
        // in the layout.
        const int w = std::clamp(item->getInt("width", 0), 0, 10000);
        const int h = std::clamp(item->getInt("height", 0), 0, 10000);
        CLCImage* picture = CLCImage::create();
        if (picture == nullptr)
            continue;
        // A picture fills the list's width and keeps its proportions: 800 by 400 in a list 640
        // wide becomes 640 by 320. The test for positive sizes also prevents a division by zero;
        // without both sizes the given ones are used unscaled.
        const bool scaled = w > 0 && h > 0;
        picture->setContentSize(scaled ? CCSize(width, h * width / w) : CCSize(w, h));
        picture->SetImageURL(item->getString("PicUrl", ""));
        const std::string link = item->getString("href", "");
        if (!link.empty()) {
            // The tag is the index the link is about to get, so it must be read before the push.
            // Pictures without a link get no touch handler.
            picture->setTag(static_cast<int>(m_contentLinks.size()));
            m_contentLinks.push_back(link);
            picture->AddTouchNode(picture, this, touchnode_selector(vqBookMallDetailScene2::OnContentTouch), false);
        }
        addCell(picture, kContentOrder, static_cast<int>(i));
    }
}

// This needs the parsed product, as the id, sent as text, and the price in cents form the request.
void vqBookMallDetailScene2::requestCoupons() {
    vqJson body;
    body.setInt("appId", kAppId);
    auto* product = new vqJson();
    product->setString("productId", std::to_string(m_product.Id).c_str());
    product->setInt("productPrice", m_product.RealPrice);
    body.appendObjectToArray("lstProduct", product, true);
    vqBookMallRequests::PostJson(vqBookMallRequests::CouponPath("appproductallcoupon"), &body, this,
                                 httpresponse_selector(vqBookMallDetailScene2::OnCouponsReply));
}

void vqBookMallDetailScene2::OnCouponsReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = ParseHttpJson(status, response, 0, 0, 0);
    std::vector<vqJsonNode*>* data = reply ? reply->getArray("data") : nullptr;
    // Coupons are an extra: when their request fails, the page stays as showProduct left it.
    if (data == nullptr)
        return;
    m_coupons.clear();
    for (vqJsonNode* node : *data) {
        // The cap bounds what is kept, however many coupons the server sends.
        if (m_coupons.size() >= kMaxCoupons)
            break;
        vqBookMallCouponInfo coupon;
        coupon.parse(node ? node->getObject() : nullptr);
        m_coupons.push_back(coupon);
    }
    if (m_coupons.empty())
        return;
    // For books of Type 1 the price takes the first usable coupon into account, or the first
    // coupon when none is usable. If the second of three is the first usable one, its
    // ralculationValue is the reduction.
    if (m_product.Type == 1) {
        auto counting = std::find_if(m_coupons.begin(), m_coupons.end(),
                                     [](const vqBookMallCouponInfo& c) { return c.IsUsable(); });
        addPrices((counting != m_coupons.end() ? *counting : m_coupons.front()).ralculationValue);
    }
    addCouponCell();
    // The coupon cell and a replaced price row were added after the first sort, so the list must
    // be sorted and laid out again.
    m_pList->SortCells(CompareControlOrder);
    m_pList->Relayout(0);
}

void vqBookMallDetailScene2::addCouponCell() {
    CLCBase* cell = copyOf(m_pCouponCell);
    if (cell == nullptr)
        return;
    const char* slots[] = {"Image_34", "Image_34_0"};
    // The cell has room for two coupons, and further ones are not shown in it. With a single
    // coupon the second slot is hidden.
    for (size_t i = 0; i < 2; ++i) {
        CLCBase* slot = cell->FindByName(slots[i]);
        if (slot == nullptr)
            continue;
        slot->setVisible(i < m_coupons.size());
        if (i < m_coupons.size())
            SetChildText(slot, "Label_35", vqBookMallCouponValueText(m_coupons[i]));
    }
    addCell(cell, kCouponOrder, 0);
}

bool vqBookMallDetailScene2::OnBack(int id, void*, void*, void*) {
    if (id == CLCButton::kEventClicked)
        keyBackClicked();
    return true;
}

bool vqBookMallDetailScene2::OnBarButton(int id, void*, void*, void* userData) {
    if (id != CLCCheckButton::kEventClicked)
        return true;
    switch (static_cast<int>(reinterpret_cast<intptr_t>(userData))) {
        case kCustomerService:
            // When the shell cannot open the customer service, the user gets a message in place of
            // a button that does nothing.
            if (!GetShellServices().OpenCustomerService())
                NotYet();
            break;
        case kCart:
            vqAppEntryFactories::PushOrTell(vqBookMallTrolleyScene::scene(), GetRscString("@bookmall_title"));
            break;
        case kFavourite:
            toggleFavourite();
            break;
    }
    return true;
}

void vqBookMallDetailScene2::OnBarTouch(CCNode* node, int phase) {
    // Once the sale is over, both images ignore taps, though the cart, favourite and service
    // buttons still work.
    if (phase != kTouchNodeTapped || node == nullptr || !m_bOnSale)
        return;
    if (node->getTag() == kAddToCartTag)
        addToCart();
    else
        vqAppEntryFactories::PushOrTell(
            vqBookMallInputCountScene::scene(&m_product, this,
                                             bookmall_count_selector(vqBookMallDetailScene2::OnCountChosen)),
            GetRscString("@bookmall_title"));
}

// The count is kept in a member because the settlement opens later, after the address reply and
// perhaps after a new address has been entered.
void vqBookMallDetailScene2::OnCountChosen(int, int count) {
    m_nBuyCount = count;
    vqBookMallRequests::Get(vqBookMallRequests::MallPath("GetDefaultUserAddress"), this,
                            httpresponse_selector(vqBookMallDetailScene2::OnBuyAddressReply));
}

void vqBookMallDetailScene2::OnBuyAddressReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr);
    if (reply == nullptr)
        return;
    // Only the presence of a default address matters here; its fields are not read, and the
    // settlement receives just the book and the count.
    if (reply->getObject("data", false)) {
        openSettlement();
        return;
    }
    GetDialogServices().ShowMsgBox(GetMsgString("@msg_bookmall_no_address"), nullptr, kOkAndCancel, this,
                                   msgbox_selector(vqBookMallDetailScene2::OnNoAddressAnswer));
}

void vqBookMallDetailScene2::OnNoAddressAnswer(int, int buttonId, void*, void*) {
    // Any answer but OK ends the purchase, and the user stays on this screen.
    if (buttonId != vqAnswers::kOk)
        return;
    vqAppEntryFactories::PushOrTell(
        vqBookMallAddAddressScene::scene(vqBookMallAddAddressScene::kAdd, this,
                                         bookmall_address_selector(vqBookMallDetailScene2::OnAddressAdded), nullptr),
        GetRscString("@bookmall_title"));
}

// With an address now saved, the purchase resumes at the settlement without asking for the default
// address again.
void vqBookMallDetailScene2::OnAddressAdded(int, int, int, int) {
    openSettlement();
}

void vqBookMallDetailScene2::openSettlement() {
    // The settlement takes a list of pairs of book id and count; buying from here passes exactly
    // one.
    vqAppEntryFactories::PushOrTell(vqBookMallSettlementScene::scene({{m_nProductId, m_nBuyCount}}, 0),
                                    GetRscString("@bookmall_title"));
}

void vqBookMallDetailScene2::OnContentTouch(CCNode* node, int phase) {
    // The tag is an index into m_contentLinks, so it is checked against both ends before use.
    if (phase != kTouchNodeTapped || node == nullptr || node->getTag() < 0 ||
        static_cast<size_t>(node->getTag()) >= m_contentLinks.size())
        return;
    vqBookMallRunContentLink(m_contentLinks[static_cast<size_t>(node->getTag())]);
}

// With a limit of 3, 1 copy in the cart and 1 add on its way, 2 is below 3 and another add goes
// out; the next tap finds 3 and gets the message.
void vqBookMallDetailScene2::addToCart() {
    // A book without a limit (0) takes any number; the server keeps the stock. Adds still on their way
    // count, so quick taps never pass the limit.
    if (m_product.LimitBuyNumber > 0 && m_product.CountInCart + m_nAddsOnTheWay >= m_product.LimitBuyNumber) {
        GetDialogServices().ShowMessageBox(GetMsgString("@msg_bookmall_2_limitcount"),
                                           {{"@btntxt_ok", vqAnswers::kOk}});
        return;
    }
    // Only a request that really started is counted, as the matching decrease happens in its
    // reply.
    if (vqBookMallRequests::PostEmpty(
            vqBookMallRequests::MallPath("ShoppingCart/AddToShoppingCart?" +
                                         vqBookMallRequests::Query("productId", m_nProductId)),
            this, httpresponse_selector(vqBookMallDetailScene2::OnAddToCartReply)))
        ++m_nAddsOnTheWay;
}

void vqBookMallDetailScene2::OnAddToCartReply(int status, vqHttpResponse* response, void*) {
    // The place is given back before the result is checked, so a failed add does not use up the
    // limit. On success CountInCart grows by one instead, and the sum checked in addToCart stays
    // the same.
    if (m_nAddsOnTheWay > 0)
        --m_nAddsOnTheWay;
    if (CheckHttpResult(status, response, 0, nullptr, nullptr) == nullptr)
        return;
    ++m_product.CountInCart;
    vqBookMallPulseNode(m_pCartButton, kPulseFactor);
    requestCartCount();
}

void vqBookMallDetailScene2::toggleFavourite() {
    const bool adding = !m_pFavourite->checked;
    // The wanted state travels with the request: adding sends a non-null pointer, removing a null
    // one. The reply therefore knows what was asked without reading the button again.
    void* userData = reinterpret_cast<void*>(static_cast<intptr_t>(adding));
    if (adding) {
        vqBookMallRequests::Get(
            vqBookMallRequests::MallPath("AddCollection?" + vqBookMallRequests::Query("productId", m_nProductId)),
            this, httpresponse_selector(vqBookMallDetailScene2::OnFavouriteReply), userData);
        return;
    }
    vqJson body;
    // Removal takes a list of ids, so the single book goes in as a list of one.
    const std::vector<int> ids{m_nProductId};
    body.addIntVector("", &ids);
    vqBookMallRequests::PostJson(vqBookMallRequests::MallPath("RemoveCollection"), &body, this,
                                 httpresponse_selector(vqBookMallDetailScene2::OnFavouriteReply), userData);
}

void vqBookMallDetailScene2::OnFavouriteReply(int status, vqHttpResponse* response, void* userData) {
    // A refused change leaves the mark as it was, so the button keeps showing the last state the
    // server confirmed.
    if (CheckHttpResult(status, response, 0, nullptr, nullptr) == nullptr)
        return;
    m_pFavourite->SetChecked(userData != nullptr);
    m_pFavourite->UpdateState();
}
