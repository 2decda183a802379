/*
 * Runs the order page from a list of book and copy pairs to a priced order. The layout is loaded
 * and its row templates are set aside, then the first entry builds the rows and asks for the
 * default address. That reply starts the book requests, whose replies lead to the pricing request
 * and the coupon request. Prices and coupons arrive independently, and both end in showDue, which
 * redraws the sums from m_price and the chosen coupon. Coming back from a scene pushed on top goes
 * through afterPayment instead of building the page again.
 */
#include "features/bookmall/settlement/vqBookMallSettlementScene.h"

#include "app/public/vqAppEntry.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/bookmall/address/vqBookMallSelectAddressScene.h"
#include "features/bookmall/common/vqBookMallArea.h"
#include "features/bookmall/detail/vqBookMallDetailScene2.h"
#include "features/bookmall/records/vqBookMallTexts.h"
#include "features/bookmall/requests/vqBookMallRequests.h"
#include "features/bookmall/settlement/vqBookMallCouponScene.h"
#include "features/bookmall/share/vqBookMallShareBuyScene.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/base/CLCEmpty.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <cstdint>

using namespace cocos2d;

namespace {

// Names addRow can clone. bindLayout takes them all out of the layout and fails if one is missing,
// so a name added here must also exist in the layout file.
constexpr const char* kRowTemplates[] = {"Panel_fg",   "Panel_address", "Panel_m2",      "Panel_m3",
                                         "Panel_14_j", "Panel_share",   "Panel_15_j",    "Panel_coupons",
                                         "Panel_price"};
// Parts of the order page that a settlement does not show.
constexpr const char* kHiddenParts[] = {"Panel_order_number",       "Panel_37",
                                        "Panel_Purchase_quantity",  "Panel_address_state",
                                        "Panel_order_information1", "Panel_order_information2",
                                        "Panel_order_price1",       "ListView_m1",
                                        "Panel_m5",                 "Panel_share1",
                                        "Image_14"};

// Packs a small number into a request's user data pointer. Nothing is allocated, so nothing has to
// be freed when a reply never comes; NumberOf undoes it.
void* Number(int value) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(value));
}
int NumberOf(void* data) {
    return static_cast<int>(reinterpret_cast<intptr_t>(data));
}

}  // namespace

// The pairs and the bargain id are stored after create() has already run init(), so init() and
// bindLayout() must not read them. Code that depends on them starts in onEnter.
CCScene* vqBookMallSettlementScene::scene(const std::vector<vqBookMallOrderPair>& items, int bargainId) {
    if (items.empty() || items.size() > kMaxPairs)
        return nullptr;
    vqBookMallSettlementScene* screen = create();
    if (screen == nullptr)
        return nullptr;
    screen->m_items = items;
    screen->m_nBargainId = bargainId;
    return SceneHolding(screen);
}

// Gives up the one reference held per template. If bindLayout stopped halfway, the templates taken
// until then are in the list and are released as well.
vqBookMallSettlementScene::~vqBookMallSettlementScene() {
    for (auto& [name, kept] : m_templates)
        CC_SAFE_RELEASE(kept);
}

// The steps depend on each other from left to right: bindLayout searches the control tree that the
// layout load creates. A false result makes create() return null, and scene() then returns null
// too.
bool vqBookMallSettlementScene::init() {
    pageAppId = kAppId;
    return CEasyScene::init() && LoadLayoutAsControls(kLayout) && bindLayout();
}

bool vqBookMallSettlementScene::bindLayout() {
    auto* root = static_cast<CLCBase*>(rootControl);
    auto* list = FindChildAs<CLCListView>(root, "ListView_11");
    auto* back = FindChildAs<CLCButton>(root, "Button_3");
    m_pBar = root->FindByName("Panel_buy");
    CLCBase* top = root->FindByName("Panel_top");
    CLCBase* caption = m_pBar ? m_pBar->FindByName("Label_115") : nullptr;
    CLCBase* amount = m_pBar ? m_pBar->FindByName("Label_116") : nullptr;
    CLCBase* submit = m_pBar ? m_pBar->FindByName("Panel_113") : nullptr;
    // Later methods use m_pBar and m_pList without a null check and rely on this test. It comes
    // before the layout is changed.
    if (!list || !list->listView || !back || !top || !caption || !amount || !submit)
        return false;
    // Templates are taken before the list is emptied below, since one still lying in the list
    // would go with its cells.
    for (const char* name : kRowTemplates) {
        CLCBase* kept = CLCBase::TakeTemplate(root, name);
        if (kept == nullptr)
            return false;
        m_templates.emplace_back(name, kept);
    }
    for (const char* name : kHiddenParts)
        if (CLCBase* part = root->FindByName(name))
            part->removeFromParent();
    m_pList = list->listView;
    m_pList->RemoveAllCells();
    // The strip for several books takes its left margin from the place of its sample cover;
    // addThumbnail reuses it as the space between covers.
    for (auto& [name, kept] : m_templates)
        if (CLCBase* goods = name == "Panel_m3" ? kept->FindByName("Panel_goods") : nullptr)
            m_fThumbX = goods->getPositionX();
    back->event.SetHandler(this, event_selector(vqBookMallSettlementScene::OnBack), nullptr);
    // Measured while the labels still have the layout's own text. With the amount at 300 and a
    // caption at 180 that is 100 wide, the gap is 20, and showDue keeps that gap later.
    m_fLabelGap = amount->getPositionX() - caption->getPositionX() - caption->getContentSize().width;
    m_pBar->AddTouchNode(submit, this, touchnode_selector(vqBookMallSettlementScene::OnRowTouch), false);
    // The top notice is not used: the list lies under it, up to the title bar.
    top->setVisible(false);
    // The bar stays hidden until buildRows has put real texts in it.
    m_pBar->setVisible(false);
    return true;
}

// Called again whenever a scene pushed on top is closed, so the flag keeps the rows and the first
// requests from being made twice. Later entries may follow a payment, but also a visit to the
// address book, the coupons or a book.
void vqBookMallSettlementScene::onEnter() {
    if (!m_bEntered) {
        m_bEntered = true;
        CEasyScene::onEnter();
        buildRows();
        requestDefaultAddress();
        return;
    }
    afterPayment();
    CEasyScene::onEnter();
}

// Clones the stored template and leaves it untouched, so one template can serve several rows, as
// Panel_fg does. The result is null for an unknown name or a failed clone, so row members may be
// null.
CLCBase* vqBookMallSettlementScene::addRow(const char* templateName) {
    for (auto& [name, kept] : m_templates)
        if (name == templateName) {
            CLCBase* row = CLCBase::Clone(kept);
            if (row == nullptr)
                return nullptr;
            row->setVisible(true);
            m_pList->AddNode(row);
            return row;
        }
    return nullptr;
}

// Rows appear in the order they are added here. The layout runs once at the end, when the list is
// complete.
void vqBookMallSettlementScene::buildRows() {
    auto* root = static_cast<CLCBase*>(rootControl);
    SetChildText(root, "Label_6", GetRscString("@bookmall_order_settlement"));
    addRow("Panel_fg");
    m_pAddressRow = addRow("Panel_address");
    if (m_pAddressRow)
        m_pAddressRow->AddTouchNode(m_pAddressRow, this, touchnode_selector(vqBookMallSettlementScene::OnRowTouch),
                                    false);
    addRow("Panel_fg");
    addGoodsRow();
    addRow("Panel_fg");
    addAmountRows();
    addRow("Panel_fg");
    m_pPriceRow = addRow("Panel_price");
    // An empty cell as high as the bar ends the list, so the last row can be scrolled clear of the
    // bar lying over it.
    if (CLCEmpty* room = CLCEmpty::create()) {
        room->Init(m_pBar->getContentSize().height, m_pList->getContentSize().width);
        m_pList->AddNode(room);
    }
    m_pList->Relayout(0);
    m_pList->ScrollToBeginning(false);
    m_pBar->setVisible(true);
    // No price has arrived yet, so m_price still holds its zeros and the sums start at 0.
    showDue(0);
}

void vqBookMallSettlementScene::addGoodsRow() {
    // Counts pairs and not copies: two books with three copies each give 2 and use the strip with
    // covers, while one book with six copies gets the single row.
    if (m_items.size() >= 2) {
        m_pGoodsRow = addRow("Panel_m3");
        if (m_pGoodsRow == nullptr)
            return;
        std::string count;
        FormatRscString(&count, "@bookmall_total_count", static_cast<int>(m_items.size()));
        SetChildText(m_pGoodsRow, "Label_54", count);
        // The sample cover is hidden but stays in the row, because addThumbnail finds and clones
        // it for each book shown.
        if (CLCBase* source = m_pGoodsRow->FindByName("Panel_goods"))
            source->setVisible(false);
        if (auto* list = FindChildAs<CLCButton>(m_pGoodsRow, "Button_80"))
            list->event.SetHandler(this, event_selector(vqBookMallSettlementScene::onGoodsListClicked), nullptr);
        return;
    }
    m_pGoodsRow = addRow("Panel_m2");
    if (m_pGoodsRow == nullptr)
        return;
    // The product id travels in the tag; OnRowTouch reads it back to open the book's detail page.
    m_pGoodsRow->setTag(m_items.front().first);
    if (CLCBase* cover = m_pGoodsRow->FindByName("Image_goods"))
        cover->setVisible(false);
    // A bargain hides the single book's price label. requestSettlement still writes its text,
    // which then stays unseen.
    if (CLCBase* price = m_pGoodsRow->FindByName("Label_60"))
        price->setVisible(m_nBargainId == 0);
    m_pGoodsRow->AddTouchNode(m_pGoodsRow, this, touchnode_selector(vqBookMallSettlementScene::OnRowTouch), false);
}

void vqBookMallSettlementScene::addAmountRows() {
    const std::string zero = vqBookMallPriceText(0);
    m_pGoodsAmount = addRow("Panel_14_j");
    SetChildText(m_pGoodsAmount, "Label_16", zero);
    m_pShareRow = addRow("Panel_share");
    SetChildText(m_pShareRow, "Label_82", zero);
    // A bargain reuses the share row for the cut amount and ends here, so m_pDiscountRow and
    // m_pCouponRow stay null. showPrice and readCoupons branch on the bargain id before they touch
    // those rows.
    if (m_nBargainId != 0) {
        SetChildText(m_pShareRow, "Label_79", GetRscString("@bookmall_cut_reduce"));
        return;
    }
    m_pDiscountRow = addRow("Panel_15_j");
    SetChildText(m_pDiscountRow, "Label_16", GetRscString("@bookmall_no_discount"));
    m_pCouponRow = addRow("Panel_coupons");
    SetChildText(m_pCouponRow, "Label_82", GetRscString("@bookmall_no_use_coupon"));
    if (m_pCouponRow)
        m_pCouponRow->AddTouchNode(m_pCouponRow, this, touchnode_selector(vqBookMallSettlementScene::OnRowTouch),
                                   false);
}

void vqBookMallSettlementScene::requestDefaultAddress() {
    vqBookMallRequests::Get(vqBookMallRequests::MallPath("GetDefaultUserAddress"), this,
                            httpresponse_selector(vqBookMallSettlementScene::onDefaultAddressReply));
}

void vqBookMallSettlementScene::onDefaultAddressReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr);
    if (reply == nullptr)
        return;
    // Without a data object there is no default address. The address row keeps its template text
    // and the books are loaded all the same.
    if (vqJson* data = reply->getObject("data", false)) {
        m_address.parse(data);
        showAddress();
    }
    requestProducts();
}

// Submitting is allowed again until the new address is priced. This also lets onSettlementReply
// show its notice again, as it does so only when the flag goes from true to false.
void vqBookMallSettlementScene::chooseAddress(const vqBookMallAddressInfo& address) {
    m_address = address;
    m_bCanSubmit = true;
    showAddress();
    requestSettlement();
}

// The arguments are not needed, since the pick is already in m_picked. m_address changes only at
// this point, so leaving the address book without a pick keeps the old address.
void vqBookMallSettlementScene::onAddressPicked(int, int, int, int) {
    chooseAddress(m_picked);
}

void vqBookMallSettlementScene::showAddress() {
    if (m_pAddressRow == nullptr)
        return;
    SetChildText(m_pAddressRow, "Label_name", m_address.ReceiverText());
    std::string text;
    const std::string area = vqBookMallAreaName(m_address);
    // Without an area name the detail stands alone, with no leading space.
    FormatRscString(&text, "@bookmall_receiving_address",
                    (area.empty() ? m_address.detail : area + " " + m_address.detail).c_str());
    SetChildText(m_pAddressRow, "Label_address", text);
    m_pList->Relayout(0);
    m_pList->ScrollToBeginning(false);
}

void vqBookMallSettlementScene::requestProducts() {
    const int count = static_cast<int>(m_items.size());
    // Requests are numbered downwards: three books get 3, 2 and 1, so onProductReply knows the
    // last one sent by the number 1.
    for (int i = 0; i < count; ++i)
        vqBookMallRequests::Get(
            vqBookMallRequests::MallPath("GetProductInfo?" + vqBookMallRequests::Query("productId", m_items[i].first)),
            this, httpresponse_selector(vqBookMallSettlementScene::onProductReply), Number(count - i));
}

void vqBookMallSettlementScene::onProductReply(int status, vqHttpResponse* response, void* userData) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    if (data == nullptr)
        return;
    if (vqJson* product = data->getObject("ProductBaseInfo", false)) {
        vqBookMallProductInfo book;
        book.parse(product);
        m_books.push_back(book);
        if (m_items.size() >= 2) {
            addThumbnail(book);
            // Several books are priced together once as many have arrived as there are pairs; with
            // three pairs the third book sends the request.
            if (m_books.size() == m_items.size())
                requestSettlement();
        } else {
            showSingleBook(book);
            requestSettlement();
        }
    }
    // The reply to the last request sent asks for the coupons, using the prices of the books held
    // in m_books by then.
    if (NumberOf(userData) == 1)
        requestCoupons();
}

// Covers stand side by side with the margin between them: for a margin of 20 and a width of 100
// they start at 20, 140 and 260. Books past the third get no cover but remain in m_books for the
// goods list.
void vqBookMallSettlementScene::addThumbnail(const vqBookMallProductInfo& book) {
    CLCBase* source = m_pGoodsRow ? m_pGoodsRow->FindByName("Panel_goods") : nullptr;
    if (source == nullptr || m_nThumbnails >= static_cast<int>(kThumbnails))
        return;
    CLCBase* thumb = CLCBase::Clone(source);
    if (thumb == nullptr)
        return;
    const float width = source->getContentSize().width;
    thumb->setPosition(ccp((m_fThumbX + width) * m_nThumbnails + m_fThumbX, source->getPositionY()));
    // The clone copies a hidden sample, so it has to be shown explicitly.
    thumb->setVisible(true);
    if (auto* cover = FindChildAs<CLCImage>(thumb, "Image_goods"))
        cover->SetImageURL(book.ShownPicUrl().c_str());
    m_pGoodsRow->addChild(thumb);
    ++m_nThumbnails;
}

void vqBookMallSettlementScene::showSingleBook(const vqBookMallProductInfo& book) {
    if (m_pGoodsRow == nullptr)
        return;
    if (auto* cover = FindChildAs<CLCImage>(m_pGoodsRow, "Image_goods")) {
        cover->SetImageURL(book.ShownPicUrl().c_str());
        cover->setVisible(true);
    }
    SetChildText(m_pGoodsRow, "Label_59", book.ProductName);
}

// The last match wins. m_books grows as replies arrive, so the pointer must not be kept past the
// next one.
const vqBookMallProductInfo* vqBookMallSettlementScene::bookOf(int productId) const {
    const vqBookMallProductInfo* found = nullptr;
    for (const vqBookMallProductInfo& book : m_books)
        if (book.Id == productId)
            found = &book;
    return found;
}

// Sent when the books are in and again for a new address. The counter goes up with each request:
// if 1 is still on its way when a new address sends 2, onSettlementReply drops the reply to 1 and
// the old area's freight is not shown.
void vqBookMallSettlementScene::requestSettlement() {
    if (m_items.size() == 1) {
        const vqBookMallProductInfo* book = bookOf(m_items.front().first);
        // A single book must have arrived first. If an address is picked before that, the book's
        // own reply sends the request later, with the address held then.
        if (book == nullptr)
            return;
        SetChildText(m_pGoodsRow, "Label_60", vqBookMallPriceText(book->RealPrice));
    }
    vqJson body;
    vqBookMallSettlementBody(&body, m_items, m_address.province, m_address.city, m_address.county);
    using vqBookMallRequests::Query;
    const std::string path =
        m_nBargainId != 0 ? "SettlementBargainProduct?" + Query("bargainId", m_nBargainId) + "&version=2"
                          : std::string("Settlement?isShare=0&version=2");
    // Each reply is known by the address choice it prices.
    vqBookMallRequests::PostJson(vqBookMallRequests::MallPath(path), &body, this,
                                 httpresponse_selector(vqBookMallSettlementScene::onSettlementReply),
                                 Number(++m_nAddressChoice));
}

void vqBookMallSettlementScene::onSettlementReply(int status, vqHttpResponse* response, void* userData) {
    vqJson* reply =
        CheckHttpResult(status, response, 0, this, msgbox_selector(vqBookMallSettlementScene::OnFailureClosed));
    if (reply == nullptr || NumberOf(userData) != m_nAddressChoice)
        return;
    vqJson* data = reply->getObject("data", false);
    if (data == nullptr)
        return;
    m_price.parse(data);
    // A notice from the mall blocks submitting, though the price is still shown. The toast appears
    // only when the flag changes, so a second reply with the same notice stays quiet;
    // onSubmitTapped repeats it on a tap.
    if (!m_price.AreaMsg.empty()) {
        if (m_bCanSubmit)
            notice(m_price.AreaMsg);
        m_bCanSubmit = false;
    } else {
        m_bCanSubmit = true;
    }
    showPrice();
}

void vqBookMallSettlementScene::showPrice() {
    SetChildText(m_pGoodsAmount, "Label_16", vqBookMallPriceText(m_price.TotalProductPrice));
    if (m_nBargainId != 0) {
        SetChildText(m_pShareRow, "Label_82", vqBookMallPriceText(m_price.ReducePrice));
    } else {
        SetChildText(m_pShareRow, "Label_82", vqBookMallPriceText(m_price.ShareReduceValue));
        const vqBookMallDiscount discount = vqBookMallDiscountText(m_price);
        SetChildText(m_pDiscountRow, "Label_16", discount.text);
        if (discount.memberCaption)
            SetChildText(m_pDiscountRow, "Label_15", GetRscString("@bookmall_member_reduce"));
    }
    SetChildText(m_pPriceRow, "Label_price1", m_price.Freight != 0 ? vqBookMallPriceText(m_price.Freight)
                                                                   : std::string(GetRscString("@bookmall_no_freight")));
    // The coupon is taken off again here, so a new price for another address keeps the user's
    // choice.
    showDue(reduction());
}

// The goods sum leaves out freight and the bar's sum includes it. The caption is then placed from
// the amount's position, its own width and the gap measured in bindLayout.
void vqBookMallSettlementScene::showDue(int64_t reduction) {
    SetChildText(m_pPriceRow, "Label_price2", vqBookMallPriceText(m_price.GoodsDue(reduction)));
    SetChildText(m_pBar, "Label_116", vqBookMallPriceText(m_price.TotalDue(reduction)));
    CLCBase* caption = m_pBar->FindByName("Label_115");
    CLCBase* amount = m_pBar->FindByName("Label_116");
    if (caption && amount)
        caption->setPositionX(amount->getPositionX() - m_fLabelGap - caption->getContentSize().width);
}

void vqBookMallSettlementScene::notice(const std::string& text) {
    GetDialogServices().ShowAutoClearToast(text.c_str(), 0, 2.5f, ccc3(255, 255, 255), ccc3(64, 64, 64));
}

// A settlement that could not be priced has nothing to submit, so confirming the message leaves
// the page.
void vqBookMallSettlementScene::OnFailureClosed(int, int buttonId, void*, void*) {
    if (buttonId == vqAnswers::kOk)
        CCDirector::sharedDirector()->popScene();
}

bool vqBookMallSettlementScene::OnBack(int id, void*, void*, void*) {
    if (id == CLCButton::kEventClicked)
        keyBackClicked();
    return true;
}

// The back button and the device's back key both come here. kOk is the answer that leaves; kCancel
// stays on the page.
void vqBookMallSettlementScene::keyBackClicked() {
    GetDialogServices().ShowMessageBoxFor(
        GetMsgString("@msg_bookmall_is_sure_return"),
        {{"@bookmall_continue_buy", vqAnswers::kCancel}, {"@bookmall_sure_return", vqAnswers::kOk}}, this,
        msgbox_selector(vqBookMallSettlementScene::OnLeaveAnswer));
}

void vqBookMallSettlementScene::OnLeaveAnswer(int, int buttonId, void*, void*) {
    if (buttonId == vqAnswers::kOk)
        CCDirector::sharedDirector()->popScene();
}

bool vqBookMallSettlementScene::onGoodsListClicked(int id, void*, void*, void*) {
    // The scene gets the address of m_items, a member that lives on while this scene waits below
    // it on the stack.
    if (id == CLCButton::kEventClicked)
        vqAppEntryFactories::PushOrTell(vqBookMallShareBuyScene::sceneForGoodsList(m_books, &m_items),
                                        GetRscString("@bookmall_goods_list"));
    return true;
}

// Rows are told apart by pointer, and the last branch takes whatever is left. Today that is the
// submit panel alone, so a new touchable row needs its own branch or a tap on it would submit the
// order.
void vqBookMallSettlementScene::OnRowTouch(CCNode* node, int phase) {
    if (phase != kTouchNodeTapped || node == nullptr)
        return;
    if (node == m_pAddressRow) {
        // The address book starts from the current address, in a copy that it can change without
        // touching the order.
        m_picked = m_address;
        vqAppEntryFactories::PushOrTell(
            vqBookMallSelectAddressScene::scene(vqBookMallSelectAddressScene::kPick, &m_picked, this,
                                                bookmall_address_selector(vqBookMallSettlementScene::onAddressPicked)),
            GetRscString("@bookmall_my_address"));
    }
    else if (node == m_pCouponRow)
        vqAppEntryFactories::PushOrTell(vqBookMallCouponScene::scene(m_usable, m_unusable, &m_nChosenCoupon),
                                        GetRscString("@bookmall_coupon_row"));
    else if (node == m_pGoodsRow)
        vqAppEntryFactories::PushOrTell(vqBookMallDetailScene2::scene(node->getTag()), GetRscString("@bookmall_title"));
    else
        onSubmitTapped();
}
