/*
 * Builds one product page from cells cloned out of a layout and keeps its state in step with taps
 * and server replies. The static scene() stores mode and productId, the first onEnter posts the
 * request for that mode, and the reply handler parses the product and appends the blocks from top
 * to bottom. The SKU panel gets pointers to this scene and its product and reports back through
 * onSkuChoice, which sets selectedSku and quantity for the price, the choice row and the cart
 * request. Layout orders mark the description and property rows, so the tabs can show one group
 * and hide the other.
 */
#include "features/mall/goods/vqMallCommodityDetailScene.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppEntry.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqShellServices.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/mall/goods/vqMallGoodsScreen.h"
#include "features/mall/goods/vqMallPriceTexts.h"
#include "features/mall/goods/vqMallRequests.h"
#include "features/mall/goods/vqMallSelectSkuScene.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/content/vqArticleBody.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <cstdint>

using namespace cocos2d;

namespace {

constexpr const char* kEllipsis = "..";
constexpr int kExclamationIcon = 0x4000;
constexpr int kSuccessIcon = 0x1000;
constexpr int kDotZ = 100;
constexpr float kSideGap = 30;
constexpr ccColor3B kBlack{0, 0, 0};
// The step travels through the button's user data pointer. The intptr_t base lets -1 survive the
// cast to void* and back.
enum Arrow : intptr_t { kPrevious = -1, kNext = 1 };

// A null parent or a name that is not found leaves everything as it is, so callers need no check
// of their own.
void Hide(CLCBase* parent, const char* name) {
    if (CLCBase* part = parent ? parent->FindByName(name) : nullptr)
        part->setVisible(false);
}

}  // namespace

// Both fields are set only after create() has run init(), so init() must not depend on them. They
// are first read in onEnter, which runs later. A failed init() makes create() return null, and
// that null goes on to the caller.
CCScene* vqMallCommodityDetailScene::scene(int mode, int productId) {
    vqMallCommodityDetailScene* detail = create();
    if (!detail)
        return nullptr;
    detail->mode = mode;
    detail->productId = productId;
    return SceneHolding(detail);
}

// Each template was taken out of the layout tree in bindLayout, so the scene holds a reference
// that it must give back here. After a bindLayout that stopped halfway some of these are still
// null, hence the check.
vqMallCommodityDetailScene::~vqMallCommodityDetailScene() {
    for (CLCBase* kept : {pictureTemplate, nameTemplate, priceTemplate, chooseTemplate, separatorTemplate,
                          tabsTemplate, propertiesTemplate})
        if (kept)
            kept->release();
}

bool vqMallCommodityDetailScene::init() {
    return initWithLayout(kLayout) && bindLayout();
}

// Finds the fixed controls, lifts the block templates out of the tree and wires the bars. False
// makes init() fail; templates taken up to then are released by the destructor. The later methods
// use listView, buyBar, soldOutBar and the templates without asking whether binding worked.
bool vqMallCommodityDetailScene::bindLayout() {
    auto* root = static_cast<CLCBase*>(rootControl);
    auto* list = FindChildAs<CLCListView>(root, "ListView_105");
    buyBar = root->FindByName("Panel_400");
    soldOutBar = root->FindByName("Panel_400_0");
    if (!list || !list->listView || !buyBar || !soldOutBar)
        return false;
    listView = list->listView;
    // FindByName is asked again for every part, so each part taken out changes what a later search
    // for the same name can find. Keep this order.
    pictureTemplate = CLCBase::TakeOut(root->FindByName("Panel_6555"));
    nameTemplate = CLCBase::TakeOut(root->FindByName("Panel_57_0"));
    priceTemplate = CLCBase::TakeOut(root->FindByName("Panel_57"));
    // The choice row and the gap come before the property table, which holds parts of the same names.
    chooseTemplate = CLCBase::TakeOut(root->FindByName("Panel_66_0"));
    separatorTemplate = CLCBase::TakeOut(root->FindByName("Panel_65"));
    tabsTemplate = CLCBase::TakeOut(root->FindByName("Panel_655"));
    propertiesTemplate = CLCBase::TakeOut(root->FindByName("Panel_51"));
    // A single missing template fails the whole scene, so the block builders can clone any of them
    // without asking first.
    for (CLCBase* kept : {pictureTemplate, nameTemplate, priceTemplate, chooseTemplate, separatorTemplate,
                          tabsTemplate, propertiesTemplate})
        if (!kept)
            return false;
    // These parts are taken out and dropped at once. They are optional: a layout without one of
    // them still binds.
    for (const char* unused : {"Panel_66", "Panel_65_0", "Panel_65_0_1", "Panel_84", "Panel_30"})
        if (CLCBase* part = CLCBase::TakeOut(root->FindByName(unused)))
            part->release();
    // The templates are already out and held by the scene, so emptying the list cannot take them
    // along.
    listView->RemoveAllCells();
    soldOutBar->setVisible(false);
    if (auto* service = FindChildAs<CLCButton>(root, "Button_32"))
        service->event.SetHandler(this, event_selector(vqMallCommodityDetailScene::OnCustomerService), nullptr);
    // Both halves of the bar share one handler, which tells them apart by control name. Renaming a
    // panel in the layout therefore also affects OnBarTouch.
    for (const char* bar : {"Panel_18_0", "Panel_18"})
        if (CLCBase* part = buyBar->FindByName(bar))
            buyBar->AddTouchNode(part, this, touchnode_selector(vqMallCommodityDetailScene::OnBarTouch), false);
    return true;
}

// Runs each time the scene comes to the front, for example when the SKU panel pushed above it is
// popped. The global list pointer is set again every time, but the request goes out once; a second
// reply would append all the blocks again.
void vqMallCommodityDetailScene::onEnter() {
    vqMallScreen::onEnter();
    SetGlobalParam("curlistview", listView);
    if (m_bEntered)
        return;
    m_bEntered = true;
    if (mode == kGoodsMode) {
        vqMallRequests::PostForm("/mall/Product/GetProductInfo?" + vqMallRequests::Query("productId", productId), this,
                                 httpresponse_selector(vqMallCommodityDetailScene::onProductReply));
    } else if (mode == kRechargeMode) {
        // Recharge products have no cart. The panel is hidden and its touch node removed too, so
        // that the empty place does not react to taps.
        if (CLCBase* add = buyBar->FindByName("Panel_18_0")) {
            add->setVisible(false);
            buyBar->RemoveTouchNode(add);
        }
        vqMallRequests::PostForm("/phrecharge/Product/GetProduct?" + vqMallRequests::Query("productId", productId),
                                 this, httpresponse_selector(vqMallCommodityDetailScene::onRechargeProductReply));
    }
}

// The comparison is with a std::string, so it looks at the text and not at the pointer. Only the
// added-to-cart message gets the success icon; any other message gets the exclamation icon.
void vqMallCommodityDetailScene::tell(const char* message) {
    GetDialogServices().ShowMsgBox(GetMsgString(message), "", message == std::string("@msg_mall_success_add_shoppingtrolley")
                                                                 ? kSuccessIcon
                                                                 : kExclamationIcon,
                                   nullptr, nullptr);
}

// Fills the page for a goods product. The blocks are appended in the order in which they appear,
// so moving a call moves its block on the page.
void vqMallCommodityDetailScene::onProductReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = vqMallRequests::Checked(status, response);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    // Two failures end here. When Checked gives null this method adds no message; when the reply
    // is there but has no data object, the user is told that the product cannot be loaded.
    if (!reply || !data) {
        if (reply)
            tell("@msg_mall_cant_get_commodity");
        return;
    }
    // Must come before selectedSku is set, because that pointer goes into product.Skus and
    // refilling the list would leave it dangling.
    ParseMallProductInfo(data, &product);
    std::vector<std::string> urls;
    for (const vqMallPicInfo& pic : product.Pics)
        urls.push_back(pic.PicUrl);
    addPictures(urls);
    // An id that matches no SKU leaves selectedSku null, and the page opens without a choice. 0
    // means that nothing was preselected.
    for (const vqMallSkuInfo& sku : product.Skus)
        if (preselectedSkuId != 0 && sku.Id == preselectedSkuId)
            selectedSku = &sku;
    // With a single SKU there is nothing to choose, so it is selected whatever preselectedSkuId
    // says, and the quantity is raised to at least 1.
    if (product.Skus.size() == 1) {
        selectedSku = &product.Skus.front();
        quantity = quantity < 1 ? 1 : quantity;
    }
    addName(product.ProductName);
    std::string price;
    if (selectedSku)
        FormatMallSkuPrice(&price, selectedSku->PayCurrencys, 1);
    else
        price = FormatMallSkuPriceRange(product.Skus);
    // Without a selected SKU there is no single market price or sales count to show. The empty
    // text, the -1 and the false make addPriceBlock leave out the sales text and hide the
    // strike-through bar.
    addPriceBlock(price, selectedSku ? FormatMallMoney(selectedSku->MarketPrice) : std::string(),
                  selectedSku ? selectedSku->Sales : -1, selectedSku != nullptr);
    // The sum covers all SKUs: stocks of 0 and 3 still give a choice row, while 0 and 0 swap the
    // buy bar for the sold-out bar.
    if (SumMallSkuStock(product.Skus) != 0)
        addChoiceRow();
    else
        showSoldOut();
    addTabsAndProperties();
    addDescription(product.ProductDes);
    finishPage();
}

// The recharge counterpart of onProductReply. There are no SKUs, so price, sales and stock come
// from the product itself, and neither the choice row nor the tabs are added. selectedSku stays
// null and m_pTabs stays empty.
void vqMallCommodityDetailScene::onRechargeProductReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = vqMallRequests::Checked(status, response);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    if (!reply || !data) {
        if (reply)
            tell("@msg_mall_cant_get_commodity");
        return;
    }
    ParseMallRechargeProductInfo(data, &rechargeProduct);
    std::vector<std::string> urls;
    for (const vqMallRechargePicInfo& pic : rechargeProduct.Pics)
        urls.push_back(pic.PicUrl);
    addPictures(urls);
    addName(rechargeProduct.ProductName);
    std::string price;
    FormatMallRechargePrice(&price, rechargeProduct.PayCurrencys);
    addPriceBlock(price, FormatMallMoney(rechargeProduct.MarketPrice), rechargeProduct.OutwardSales, true);
    if (rechargeProduct.Stock == 0)
        showSoldOut();
    addDescription(rechargeProduct.ProductDes);
    finishPage();
}

// Adds a block at the end of the list. The order is not used for sorting here; it is the mark by
// which onTabTapped later recognises description and property rows, and 0 means a row that no tab
// hides. The block is returned even when it is null and was not added, so callers that go on using
// it must check.
CLCBase* vqMallCommodityDetailScene::append(CLCBase* block, int order) {
    if (vqMallShown(block)) {
        block->SetLayoutOrder(order, 0, 0);
        listView->AddNode(block);
    }
    return block;
}

// One page of the carousel shows the picture the arrows stepped to, with a dot per picture.
void vqMallCommodityDetailScene::addPictures(const std::vector<std::string>& urls) {
    // Kept for the arrows, which index this list with carouselPage.
    m_pictureUrls = urls;
    if (urls.empty())
        return;
    m_pCarousel = append(CLCBase::Clone(pictureTemplate));
    if (!m_pCarousel)
        return;
    if (auto* image = FindChildAs<CLCImage>(m_pCarousel, "Image_11"))
        image->SetImageURL(urls.front().c_str());
    // The layout's own dots are hidden, and the first serves as the model for one copy per
    // picture.
    CLCBase* dot = m_pCarousel->FindByName("CheckBox_59");
    for (const char* name : {"CheckBox_59", "CheckBox_59_0"})
        Hide(m_pCarousel, name);
    // Stepping is for goods only. A recharge product shows its first picture without arrows or
    // dots, however many it has.
    const bool several = urls.size() > 1 && mode == kGoodsMode;
    for (auto [name, step] : {std::pair{"Button_56", kNext}, std::pair{"Button_56_0", kPrevious}}) {
        auto* arrow = FindChildAs<CLCButton>(m_pCarousel, name);
        if (arrow && several)
            arrow->event.SetHandler(this, event_selector(vqMallCommodityDetailScene::onArrowTapped),
                                    reinterpret_cast<void*>(step));
        else if (arrow)
            arrow->setVisible(false);
    }
    if (!several || !dot)
        return;
    // Each dot gets one and a half times its width, and the row is centred in the carousel. With a
    // dot 20 wide, a carousel of 640 and 3 pictures, width is 30, left is (640 - 90) / 2 = 275,
    // and the dots stand at 275, 305 and 335.
    const float width = dot->getContentSize().width * 1.5f;
    const float left = (m_pCarousel->getContentSize().width - width * urls.size()) / 2;
    for (size_t i = 0; i < urls.size(); ++i) {
        auto* copy = dynamic_cast<CLCCheckButton*>(vqMallShown(CLCBase::Clone(dot)));
        if (!copy)
            continue;
        // The name tells the copies from the carousel's other children, and the tag holds the
        // picture index. onArrowTapped relies on both.
        copy->name = "page_dot";
        copy->setTag(static_cast<int>(i));
        // The dots only display the page; the arrows change it.
        copy->setTouchEnabled(false);
        copy->SetChecked(i == 0);
        copy->setPosition(CCPoint(left + width * i, dot->getPositionY()));
        m_pCarousel->addChild(copy, kDotZ);
    }
}

bool vqMallCommodityDetailScene::onArrowTapped(int id, void*, void*, void* userData) {
    if (id != CLCButton::kEventClicked || !m_pCarousel)
        return true;
    const int step = static_cast<int>(reinterpret_cast<intptr_t>(userData));
    // The limit is the last page in the direction of the step, so there is no wrapping round. With
    // 3 pictures the next arrow stops at 2 and the previous arrow at 0, which keeps carouselPage a
    // valid index into m_pictureUrls.
    const int limit = step < 0 ? 0 : static_cast<int>(m_pictureUrls.size()) - 1;
    if (carouselPage == limit)
        return true;
    carouselPage += step;
    if (auto* image = FindChildAs<CLCImage>(m_pCarousel, "Image_11"))
        image->SetImageURL(m_pictureUrls[carouselPage].c_str());
    CCArray* children = m_pCarousel->getChildren();
    // Walks all children, since the dots are mixed with the picture and the arrows, and checks
    // just the dot whose tag is the new page.
    for (unsigned i = 0; children && i < children->count(); ++i)
        if (auto* dot = dynamic_cast<CLCCheckButton*>(children->objectAtIndex(i)); dot && dot->name == "page_dot")
            dot->SetChecked(dot->getTag() == carouselPage);
    return true;
}

void vqMallCommodityDetailScene::addName(const std::string& name) {
    CLCBase* block = append(CLCBase::Clone(nameTemplate));
    SetChildText(block, "Label_58", name);
}

// Shows the price, the optional struck-through market price and the sales count, then a separator.
// A negative sales value means unknown and leaves the label as the layout has it. priceLabel is
// kept because onSkuChoice rewrites the price later.
void vqMallCommodityDetailScene::addPriceBlock(const std::string& price, const std::string& marketPrice, int sales,
                                               bool withMarketPrice) {
    CLCBase* block = append(CLCBase::Clone(priceTemplate));
    if (!block)
        return;
    priceLabel = FindChildAs<CLCText>(block, "Label_58");
    if (priceLabel)
        priceLabel->SetText(price.c_str());
    auto* market = FindChildAs<CLCText>(block, "Label_53");
    if (market)
        market->SetText(marketPrice.c_str());
    CLCBase* bar = block->FindByName("Panel_54");
    if (bar)
        bar->setVisible(withMarketPrice);
    // The market price right of the price, struck through over exactly its text.
    if (withMarketPrice && market && priceLabel && bar) {
        // Needs both texts to be set already, as the positions come from measured widths. A price
        // label at 20 whose text is 100 wide puts the market price at 20 + 100 + 30 = 150. The bar
        // starts there too, and is never wider than the label's box when the text is cut.
        market->setPositionX(priceLabel->getPositionX() + vqMallTextWidth(priceLabel) + kSideGap);
        bar->setPositionX(market->getPositionX());
        bar->setContentSize(CCSize(std::min(vqMallTextWidth(market), market->getContentSize().width),
                                   bar->getContentSize().height));
    }
    if (sales >= 0) {
        std::string text;
        FormatRscString(&text, "%s:%d", GetRscString("@mall_sales"), sales);
        SetChildText(block, "Label_64", text);
    }
    if (CLCBase* hidden = block->FindByName("Button_63")) {
        hidden->setVisible(false);
        hidden->setTouchEnabled(false);
    }
    append(CLCBase::Clone(separatorTemplate));
}

// The row is added just when there is stock. Otherwise chooseLabel stays null, and showChoice does
// nothing. The label must be found before showChoice is called here, or the row would open with
// the layout's text.
void vqMallCommodityDetailScene::addChoiceRow() {
    CLCBase* row = append(CLCBase::Clone(chooseTemplate));
    if (!row)
        return;
    chooseLabel = FindChildAs<CLCText>(row, "Label_69_0");
    if (chooseLabel)
        chooseLabel->SetOverflowEllipsis(true, kEllipsis);
    showChoice();
    row->AddTouchNode(row, this, touchnode_selector(vqMallCommodityDetailScene::OnChooseTouch), false);
    if (auto* button = FindChildAs<CLCButton>(row, "Button_80"))
        row->AddTouchNode(button, this, touchnode_selector(vqMallCommodityDetailScene::OnChooseTouch), false);
}

// Called when the row is built and after each reported change. A single SKU shows only the
// quantity, since its name would tell nothing new. With several, a chosen "Red" and quantity 2
// pass "Red, " and 2 to the text; with none chosen the row asks the user to choose.
void vqMallCommodityDetailScene::showChoice() {
    if (!chooseLabel)
        return;
    std::string text;
    if (product.Skus.size() == 1)
        FormatRscString(&text, "@mall_select_sku_quantity", "", quantity);
    else if (selectedSku)
        FormatRscString(&text, "@mall_select_sku_quantity", (selectedSku->SkuName + ", ").c_str(), quantity);
    else
        text = GetRscString("@mall_select_buy_info");
    chooseLabel->SetText(text.c_str());
}

void vqMallCommodityDetailScene::showSoldOut() {
    buyBar->setVisible(false);
    soldOutBar->setVisible(true);
}

// Adds the two tabs and the property table. Tab 0 stands for the description and tab 1 for the
// properties; the same number is the handler's user data and the index into m_pTabs.
void vqMallCommodityDetailScene::addTabsAndProperties() {
    append(CLCBase::Clone(separatorTemplate));
    CLCBase* tabs = append(CLCBase::Clone(tabsTemplate));
    m_pTabs[0] = FindChildAs<CLCCheckButton>(tabs, "CheckBox_88");
    m_pTabs[1] = FindChildAs<CLCCheckButton>(tabs, "CheckBox_88_0");
    for (intptr_t kind = 0; kind < 2; ++kind) {
        if (!m_pTabs[kind])
            continue;
        // onTabTapped sets the checks itself and reads checked as the state before the tap.
        m_pTabs[kind]->manualCheck = true;
        m_pTabs[kind]->SetChecked(kind == 0);
        m_pTabs[kind]->event.SetHandler(this, event_selector(vqMallCommodityDetailScene::onTabTapped),
                                        reinterpret_cast<void*>(kind));
    }
    // The layout's colour of the first tab becomes the colour of whichever tab is checked; the
    // other one turns black.
    if (auto* label = m_pTabs[0] ? FindChildAs<CLCText>(m_pTabs[0], "Label_89") : nullptr)
        tabColour = label->textColor;
    CLCBase* table = vqMallShown(CLCBase::Clone(propertiesTemplate));
    // The row template is taken out of this copy of the table, so it does not show up as an empty
    // row. The reference is ours and is released on both ways out.
    CLCBase* rowTemplate = table ? CLCBase::TakeOut(table->FindByName("Panel_66_0")) : nullptr;
    CLCBase* line = table ? table->FindByName("Panel_65") : nullptr;
    if (!table || !rowTemplate || !line) {
        if (rowTemplate)
            rowTemplate->release();
        return;
    }
    float height = line->getContentSize().height;
    for (auto it = product.Properties.rbegin(); it != product.Properties.rend(); ++it) {
        CLCBase* row = vqMallShown(CLCBase::Clone(rowTemplate));
        if (!row)
            continue;
        SetChildText(row, "Label_67", it->PropertyName + ":");
        SetChildText(row, "Label_67_0", it->PropertyValue);
        row->setPositionY(height);
        table->addChild(row);
        height += row->getContentSize().height;
    }
    rowTemplate->release();
    line->setPositionY(0);
    table->setContentSize(CCSize(table->getContentSize().width, height));
    table->SetLayoutOrder(kPropertiesOrder, 0, 0);
    listView->AddNode(table);
    // The description tab is checked at the start, so the table begins hidden. It has to be in the
    // list first, because hiding goes by its index.
    listView->SetCellHiddenAt(listView->GetNodeIndex(table), true);
}

// The description is outside content: read-only controls, no local files, no programs.
void vqMallCommodityDetailScene::addDescription(const std::string& content) {
    if (content.empty())
        return;
    vqArticleBody::Style style;
    style.width = listView->getContentSize().width;
    style.sideGap = kSideGap;
    // The content becomes a series of separate controls, each its own list row. All carry the
    // description order, so the tabs can hide them together. Each is built before it is added.
    for (CLCBase* control : vqArticleBody::Controls(content, style, nullptr)) {
        control->Build();
        append(control, kDescriptionOrder);
    }
}

// Comes last in both reply handlers, once all rows are in: the rows are laid out first, and then
// the list goes to its top.
void vqMallCommodityDetailScene::finishPage() {
    listView->Relayout(0);
    listView->ScrollToBeginning(false);
}

bool vqMallCommodityDetailScene::onTabTapped(int id, void*, void*, void* userData) {
    const int kind = static_cast<int>(reinterpret_cast<intptr_t>(userData));
    // A tap on the tab that is already checked changes nothing.
    if (id != CLCCheckButton::kEventClicked || !m_pTabs[kind] || m_pTabs[kind]->checked)
        return true;
    for (int tab = 0; tab < 2; ++tab) {
        if (!m_pTabs[tab])
            continue;
        m_pTabs[tab]->SetChecked(tab == kind);
        if (auto* label = FindChildAs<CLCText>(m_pTabs[tab], "Label_89"))
            label->SetTextColor(tab == kind ? tabColour : kBlack);
    }
    // Runs until GetNodeAt gives null. For tab 1, rows of order 10 are hidden and rows of order 11
    // are shown; rows of order 0, such as pictures and price, are left alone.
    for (int i = 0; listView->GetNodeAt(i); ++i) {
        auto* row = dynamic_cast<CLCBase*>(listView->GetNodeAt(i));
        if (row && row->layoutOrder == kDescriptionOrder)
            listView->SetCellHiddenAt(i, kind != 0);
        else if (row && row->layoutOrder == kPropertiesOrder)
            listView->SetCellHiddenAt(i, kind != 1);
    }
    listView->Reload();
    return true;
}

// For the cart and buy kinds sku and count are ignored: the action uses the choice reported
// before. So the panel has to report a change before it asks for either action.
void vqMallCommodityDetailScene::onSkuChoice(int kind, const vqMallSkuInfo* sku, int count) {
    if (kind == kChoiceAddToCart) {
        addToCart();
        return;
    }
    if (kind == kChoiceBuy) {
        buyNow();
        return;
    }
    // The panel reports a SKU of this product's list; anything else counts as no choice.
    selectedSku = nullptr;
    // Compared by address, not by id, so a copy of a SKU would count as no choice. This keeps
    // selectedSku pointing into product.Skus or null.
    for (const vqMallSkuInfo& held : product.Skus)
        if (sku && &held == sku)
            selectedSku = &held;
    // Without a SKU the quantity falls back to 1, and a reported count of 0 also becomes 1.
    quantity = selectedSku ? std::max(1, count) : 1;
    std::string price;
    if (selectedSku)
        FormatMallSkuPrice(&price, selectedSku->PayCurrencys, 1);
    else
        price = FormatMallSkuPriceRange(product.Skus);
    if (priceLabel)
        priceLabel->SetText(price.c_str());
    showChoice();
}

// With a SKU selected the request goes out at once. Without one the panel opens for this purpose,
// and its report leads back here. A product without SKUs, which includes every recharge product,
// does nothing.
void vqMallCommodityDetailScene::addToCart() {
    if (selectedSku) {
        const CUserLoginInfo* user = vqApp::GetLoginUserInfo();
        vqJson body;
        body.setInt("UserId", user ? user->m_nUserID : 0);
        body.setInt("ProductId", product.Id);
        body.setInt("SkuId", selectedSku->Id);
        body.setInt("Quantity", quantity);
        vqMallRequests::PostJson("/mall/ShoppingCart/AddToShoppingCart", &body, this,
                                 httpresponse_selector(vqMallCommodityDetailScene::onAddedToCart));
    } else if (!product.Skus.empty()) {
        openSkuChoice(vqMallSelectSkuScene::kAddToCart);
    }
}

void vqMallCommodityDetailScene::onAddedToCart(int status, vqHttpResponse* response, void*) {
    if (vqMallRequests::Checked(status, response))
        tell("@msg_mall_success_add_shoppingtrolley");
}

// Goods go through the panel even when a SKU is already selected; the panel then starts from that
// SKU and quantity. Recharge products have no panel and ask for the settlement directly.
void vqMallCommodityDetailScene::buyNow() {
    if (mode == kGoodsMode && !product.Skus.empty()) {
        openSkuChoice(vqMallSelectSkuScene::kBuy);
    } else if (mode == kRechargeMode) {
        vqMallRequests::PostForm("/phrecharge/Settlement/GetSettlement?" + vqMallRequests::Query("productId", productId),
                                 this, httpresponse_selector(vqMallCommodityDetailScene::onSettlementReply));
    }
}

void vqMallCommodityDetailScene::onSettlementReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = vqMallRequests::Checked(status, response);
    if (reply && std::string(reply->getString("data", "")).empty())
        tell("@msg_mall_cant_get_settlement");
}

// The panel gets the address of product itself, not of a copy, which is what lets onSkuChoice
// match the reported SKU by address.
void vqMallCommodityDetailScene::openSkuChoice(int purpose) {
    if (CCScene* panel = vqMallSelectSkuScene::scene(purpose, this, &product, selectedSku, quantity))
        CCDirector::sharedDirector()->pushScene(panel);
}

void vqMallCommodityDetailScene::OnBarTouch(CCNode* node, int phase) {
    auto* part = dynamic_cast<CLCBase*>(node);
    if (phase != kTouchNodeTapped || !part)
        return;
    // Only two panels are registered for this handler, so any name but the cart panel's means buy.
    if (part->name == "Panel_18_0")
        addToCart();
    else
        buyNow();
}

void vqMallCommodityDetailScene::OnChooseTouch(CCNode*, int phase) {
    if (phase == kTouchNodeTapped)
        openSkuChoice(vqMallSelectSkuScene::kChoose);
}

bool vqMallCommodityDetailScene::OnCustomerService(int id, void*, void*, void*) {
    // The click test comes first, so other events never try to open the service. The message
    // appears only when the shell reports that it could not open it.
    if (id == vqEvents::kClicked && !GetShellServices().OpenCustomerService())
        vqAppEntryFactories::TellNotInThisVersion(GetRscString("@mall_customer_service"));
    return true;
}

// The way into this page from the product cells. scene() may give null, and PushOrTell receives
// that result together with the page's name.
void OpenMallProduct(int mode, int productId) {
    vqAppEntryFactories::PushOrTell(vqMallCommodityDetailScene::scene(mode, productId),
                                    GetRscString("@mall_commodity_detail"));
}
