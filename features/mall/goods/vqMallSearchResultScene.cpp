/*
 * Shows a product search as a list that loads page by page. The first onEnter requests page 1,
 * each reply adds rows, and the list's show-next event asks for the next page until a short page
 * or the product limit ends the paging. Changing the sort or the filter goes through reload, which
 * empties the list and raises m_load; replies carrying an older number are dropped. m_bLoading
 * allows one request at a time for the current load.
 */
#include "features/mall/goods/vqMallSearchResultScene.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/mall/goods/vqMallGoodsScreen.h"
#include "features/mall/goods/vqMallPriceTexts.h"
#include "features/mall/goods/vqMallRequests.h"
#include "features/mall/goods/vqMallScreen.h"
#include "features/mall/goods/vqMallScreenScene.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <cstdint>

using namespace cocos2d;

namespace {

constexpr const char* kEllipsis = "..";
constexpr const char* kDescending = "ui/Mall/paixun06.png";
constexpr const char* kAscending = "ui/Mall/paixun05.png";
// A tab's arrow state: 2 descending (order flag 0), 1 ascending (order flag 1).
constexpr int kDescendingState = 2;
constexpr int kAscendingState = 1;
struct Tab {
    const char* name;
    int orderField;
};
// The number is sent as SearchOrderField and kept on the tab as its layoutOrder.
constexpr Tab kTabs[] = {{"Panel_27", 0}, {"Panel_27_0", 1}, {"Panel_27_0_1", 2}};

// Cuts text too long for the label with the ellipsis; a label missing from the layout is passed
// over.
void ShowCut(CLCBase* parent, const char* name, const std::string& text) {
    if (auto* label = FindChildAs<CLCText>(parent, name)) {
        label->SetOverflowEllipsis(true, kEllipsis);
        label->SetText(text.c_str());
    }
}

}  // namespace

vqMallSearchResultScene::~vqMallSearchResultScene() {
    for (CLCBase* kept : {separatorTemplate, rowTemplate})
        if (kept)
            kept->release();
}

// The keyword is set after create() has run init and before the scene is entered, because onEnter
// copies it into the input field and sends the first request with it.
CCScene* vqMallSearchResultScene::scene(const std::string& keyword) {
    vqMallSearchResultScene* results = create();
    if (!results)
        return nullptr;
    results->keyword = keyword;
    return SceneHolding(results);
}

bool vqMallSearchResultScene::init() {
    return CEasyScene::init() && LoadLayoutAsControls(kLayout) && bindLayout();
}

bool vqMallSearchResultScene::bindLayout() {
    auto* root = static_cast<CLCBase*>(rootControl);
    auto* list = FindChildAs<CLCListView>(root, "ListView_33");
    // The row and separator leave the layout before the list is emptied, so they survive as
    // templates even if they lie inside it.
    rowTemplate = CLCBase::TakeOut(root->FindByName("Panel_260"));
    separatorTemplate = CLCBase::TakeOut(root->FindByName("Panel_72"));
    CLCBase* sortBar = root->FindByName("Panel_261_0");
    if (!list || !list->listView || !rowTemplate || !separatorTemplate || !sortBar)
        return false;
    listView = list->listView;
    // TakeOut hands over a reference, so a part that is not kept has to be released at once.
    for (const char* unused : {"Panel_91", "Panel_261"})
        if (CLCBase* part = CLCBase::TakeOut(root->FindByName(unused)))
            part->release();
    for (const char* hidden : {"Panel_93", "Image_27"})
        if (CLCBase* part = root->FindByName(hidden))
            part->setVisible(false);
    listView->RemoveAllCells();
    // The layout draws the first tab as selected and the second as not, so their labels supply the
    // two colours. They are read here, before any tap repaints them.
    if (auto* label = FindChildAs<CLCText>(sortBar->FindByName("Panel_27"), "Label_30"))
        selectedColour = label->textColor;
    if (auto* label = FindChildAs<CLCText>(sortBar->FindByName("Panel_27_0"), "Label_30"))
        normalColour = label->textColor;
    for (const Tab& entry : kTabs) {
        CLCBase* tab = sortBar->FindByName(entry.name);
        if (!tab)
            return false;
        // On a tab the first field is its sort field and the second its arrow state; every tab
        // starts as descending.
        tab->SetLayoutOrder(entry.orderField, kDescendingState, 0);
        if (CLCBase* arrow = tab->FindByName("Image_29_0"))
            arrow->setVisible(entry.orderField == 0);
        sortBar->AddTouchNode(tab, this, touchnode_selector(vqMallSearchResultScene::OnTouch), false);
    }
    currentTab = sortBar->FindByName("Panel_27");
    showArrow(currentTab, kDescendingState);
    if (CLCBase* filter = sortBar->FindByName("Panel_24"))
        sortBar->AddTouchNode(filter, this, touchnode_selector(vqMallSearchResultScene::OnTouch), false);
    if (auto* back = FindChildAs<CLCButton>(root, "Button_back"))
        back->event.SetHandler(this, event_selector(vqMallSearchResultScene::OnBack), nullptr);
    list->event.SetHandler(this, event_selector(vqMallSearchResultScene::onListEvent), nullptr);
    listView->EnableShowNext(true);
    return true;
}

void vqMallSearchResultScene::onEnter() {
    CEasyScene::onEnter();
    // A return from the filter or a product enters the scene again; the loaded rows must stay
    // then.
    if (m_bEntered)
        return;
    m_bEntered = true;
    if (auto* input = FindChildAs<CLCEdit>(static_cast<CLCBase*>(rootControl), "TextField_28"))
        input->SetPlainText(keyword);
    requestPage();
}

// Asks for the page after the last one loaded. It returns false while a request is under way or
// when none could be queued; in the second case m_bLoading stays false, so a later event may try
// again.
bool vqMallSearchResultScene::requestPage() {
    if (m_bLoading)
        return false;
    vqJson body;
    body.setStdString("KeyWord", keyword);
    body.setInt("CategoryId", categoryId);
    body.setInt("BrandId", brandId);
    body.setInt("SupplierId", supplierId);
    body.setInt("SearchOrderField", orderField);
    // Same coding as the arrow state: flag 1 sends 1 for ascending, flag 0 sends 2 for descending.
    body.setInt("SearchOrderType", orderFlag != 0 ? 1 : 2);
    body.setInt("PageSize", kPageSize);
    // Pages count from 1: with two loaded, page 3 is requested.
    body.setInt("PageIndex", pagesLoaded + 1);
    m_bLoading = vqMallRequests::PostJson("/mall/Product/SearchProduct", &body, this,
                                          httpresponse_selector(vqMallSearchResultScene::onPageReply),
                                          reinterpret_cast<void*>(m_load));
    return m_bLoading;
}

// Keeps the flag read by onListEvent and the list's own switch in step.
void vqMallSearchResultScene::setPaging(bool on) {
    m_bPaging = on;
    listView->EnableShowNext(on);
}

// Checked runs even for a reply of an older load, since it also deals with the waiting box and
// failures. Such a reply must not touch m_bLoading, which by then belongs to the newer request:
// after a sort tap raises m_load from 3 to 4, a page sent with 3 ends at the comparison.
void vqMallSearchResultScene::onPageReply(int status, vqHttpResponse* response, void* userData) {
    vqJson* reply = vqMallRequests::Checked(status, response);
    // A page of a sort or filter left behind: not this list's.
    if (reinterpret_cast<intptr_t>(userData) != m_load)
        return;
    // Cleared before the failure test and without counting the page, so that the next show-next
    // event asks for the same page again.
    m_bLoading = false;
    if (!reply)
        return;
    std::vector<vqJsonNode*>* data = reply->getArray("data");
    if (!data) {
        setPaging(false);
        return;
    }
    // A full page may have a successor, a shorter one is the last. When the total is an exact
    // multiple of the page size, one more request brings an empty page and ends the paging.
    setPaging(data->size() >= static_cast<size_t>(kPageSize));
    ++pagesLoaded;
    for (size_t i = 0; i < data->size() && products.size() < kMaxProducts; ++i) {
        vqMallProductInfo product;
        if (!ParseMallProductInfo(vqMallObjectAt(*data, i), &product))
            continue;
        products.push_back(product);
        // The size after the push is the row number, so rows count on from 1 across pages.
        addRow(products.back(), static_cast<int>(products.size()));
    }
    if (products.size() >= kMaxProducts)
        setPaging(false);
    listView->ReloadKeepPosition();
    // Later pages keep the reader's place; only the first page of a load goes to the top.
    if (pagesLoaded == 1)
        listView->ScrollToBeginning(false);
}

void vqMallSearchResultScene::addRow(const vqMallProductInfo& product, int n) {
    // The first product has no separator above it. For product 57 as row 3 the separator has the
    // keys (3, -1) and the row (3, 57), which puts the line before its row.
    if (n != 1)
        if (CLCBase* separator = vqMallShown(CLCBase::Clone(separatorTemplate))) {
            separator->SetLayoutOrder(n, -1, 0);
            listView->AddNode(separator);
        }
    CLCBase* row = vqMallShown(CLCBase::Clone(rowTemplate));
    if (!row)
        return;
    // The second field holds the product id that OnRowTouch opens.
    row->SetLayoutOrder(n, product.Id, 0);
    listView->AddNode(row);
    row->AddTouchNode(row, this, touchnode_selector(vqMallSearchResultScene::OnRowTouch), false);
    if (auto* image = FindChildAs<CLCImage>(row, "Image_65_0"); image && !product.Pics.empty())
        image->SetImageURL(product.Pics.front().PicUrl.c_str());
    ShowCut(row, "Label_27_0", product.ProductName);
    CLCBase* strike = row->FindByName("Panel_67");
    // Without a SKU there is no price, so the template's sample texts are blanked and the strike
    // line is hidden.
    if (product.Skus.empty()) {
        for (const char* label : {"Label_66_1", "Label_66_0", "Label_66"})
            SetChildText(row, label, "");
        if (strike)
            strike->setVisible(false);
        return;
    }
    const vqMallSkuInfo& sku = product.Skus.front();
    ShowCut(row, "Label_66_1", FormatMallMoney(sku.MarketPrice));
    // The strike line follows the price text but never leaves its label: a text 60 wide in a box
    // of 100 gets 60, one of 140 gets 100. The text must be set before this, as it is what gets
    // measured.
    if (auto* market = FindChildAs<CLCText>(row, "Label_66_1"); market && strike) {
        strike->setPositionX(market->getPositionX());
        strike->setContentSize(CCSize(std::min(vqMallTextWidth(market), market->getContentSize().width),
                                      strike->getContentSize().height));
    }
    std::string price;
    FormatMallSkuPrice(&price, sku.PayCurrencys, 1);
    ShowCut(row, "Label_66_0", price);
    std::string sales;
    FormatRscString(&sales, "%s:%d", GetRscString("@mall_sales"), SumMallSkuSales(product));
    SetChildText(row, "Label_66", sales);
}

// Records the state and makes the arrow visible with the matching picture; a tab without an arrow
// still keeps the state.
void vqMallSearchResultScene::showArrow(CLCBase* tab, int state) {
    if (!tab)
        return;
    tab->layoutSubOrder = state;
    if (auto* arrow = dynamic_cast<CLCImage*>(tab->FindByName("Image_29_0"))) {
        arrow->setVisible(true);
        arrow->SetImageFile(state == kAscendingState ? kAscending : kDescending);
    }
}

// A tap on the current tab flips its direction, a tap on another tab moves the selection there and
// starts descending. Either way the list is loaded anew from page 1.
void vqMallSearchResultScene::onSortTapped(CLCBase* tab) {
    if (!tab)
        return;
    if (tab == currentTab) {
        // A selected tab starts at state 2, so its first extra tap gives ascending with flag 1,
        // and the next one goes back to 2 and flag 0.
        const bool ascending = tab->layoutSubOrder != kAscendingState;
        orderFlag = ascending ? 1 : 0;
        showArrow(tab, ascending ? kAscendingState : kDescendingState);
    } else {
        if (auto* label = FindChildAs<CLCText>(currentTab, "Label_30"))
            label->SetTextColor(normalColour);
        if (CLCBase* arrow = currentTab ? currentTab->FindByName("Image_29_0") : nullptr)
            arrow->setVisible(false);
        // The tab being left returns to descending, which matches the orderFlag of 0 it gets when
        // selected again.
        if (currentTab)
            currentTab->layoutSubOrder = kDescendingState;
        orderField = tab->layoutOrder;
        if (auto* label = FindChildAs<CLCText>(tab, "Label_30"))
            label->SetTextColor(selectedColour);
        const int state = tab->layoutSubOrder;
        showArrow(tab, kDescendingState);
        tab->layoutSubOrder = state;
        orderFlag = 0;
        currentTab = tab;
    }
    reload();
}

// Called by the filter while it still covers this screen; the sort field and direction stay as
// they are.
void vqMallSearchResultScene::applyFilter(int category, int brand) {
    categoryId = category;
    brandId = brand;
    reload();
}

void vqMallSearchResultScene::reload() {
    // Raised first so that a reply still under way no longer matches. m_bLoading has to be cleared
    // as well, or requestPage would refuse because of that older request. The request comes last
    // because it reads the page count and the load number set here.
    ++m_load;
    m_bLoading = false;
    listView->RemoveAllCells();
    products.clear();
    pagesLoaded = 0;
    setPaging(true);
    requestPage();
}

// Row taps are only marked as handled, since products are opened through OnRowTouch. A show-next
// event is answered with true even when paging has ended.
bool vqMallSearchResultScene::onListEvent(int event, void*, void*, void*) {
    if (event == CListView::kShowNext) {
        if (m_bPaging)
            requestPage();
        return true;
    }
    return event == CListView::kRowTapped || event == CListView::kShowPrev || event == CListView::kDoubleTap;
}

void vqMallSearchResultScene::OnTouch(CCNode* node, int phase) {
    auto* part = dynamic_cast<CLCBase*>(node);
    if (phase != kTouchNodeTapped || !part)
        return;
    if (part->name == "Panel_24") {
        vqMallScreenScene* filter = vqMallScreenScene::create();
        if (!filter)
            return;
        // Set before the scene is pushed, so that the filter can mark the current brand when it
        // builds its buttons.
        filter->SetOwner(this);
        CCDirector::sharedDirector()->pushScene(SceneHolding(filter));
    } else
        onSortTapped(part);
}

void vqMallSearchResultScene::OnRowTouch(CCNode* node, int phase) {
    auto* row = dynamic_cast<CLCBase*>(node);
    if (phase == kTouchNodeTapped && row)
        OpenMallProduct(vqMallGoodsScreen::kGoodsMode, row->layoutSubOrder);
}

bool vqMallSearchResultScene::OnBack(int id, void*, void*, void*) {
    if (id == CLCButton::kEventClicked)
        CCDirector::sharedDirector()->popScene();
    return true;
}
