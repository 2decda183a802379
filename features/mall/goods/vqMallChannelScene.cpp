/*
 * Loads products page by page and shows them as a grid or as rows. rechargeMode decides between
 * the recharge products, asked for by page number, and a channel's products, asked for by the last
 * id held. Each accepted reply appends to the held products, adds their cells and decides whether
 * paging goes on; the list's show-next event asks for more. As the products are kept, rebuildCells
 * can switch the view without a new request.
 */
#include "features/mall/goods/vqMallChannelScene.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "features/mall/goods/vqMallRequests.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCCheckButton.h"

#include <cstdint>

using namespace cocos2d;

namespace {

// These values travel as the toggles' user data and are also the values of gridMode.
constexpr intptr_t kGridType = 1;
constexpr intptr_t kListType = 0;
constexpr int kGridRowOrder = 1;

}  // namespace

bool vqMallChannelScene::init() {
    if (!vqMallGoodsScreen::init())
        return false;
    if (auto* list = FindChildAs<CLCListView>(static_cast<CLCBase*>(rootControl), "ListView_105"))
        list->event.SetHandler(this, event_selector(vqMallChannelScene::onListEvent), nullptr);
    GetList()->EnableShowNext(true);
    return true;
}

void vqMallChannelScene::onEnter() {
    vqMallGoodsScreen::onEnter();
    // Coming back from a scene pushed above this one enters it again; without the flag, that would
    // fetch another page.
    if (m_bEntered)
        return;
    m_bEntered = true;
    requestNext();
}

void vqMallChannelScene::requestNext() {
    if (rechargeMode)
        requestRechargeProducts(lastPageIndex + 1);
    else
        requestChannelProducts(nextStartId);
}

bool vqMallChannelScene::requestRechargeProducts(int pageIndex) {
    // One request at a time: the list can report show-next again while a reply is still open,
    // which would fetch the same page twice.
    if (m_bLoading)
        return false;
    // The page number goes along as user data, and lastPageIndex moves only when the reply is
    // accepted. The flag takes PostForm's result, so a request that was not sent does not block
    // the next try.
    m_bLoading = vqMallRequests::PostForm(
        "/phrecharge/Product/GetProductList?" + vqMallRequests::Query("pageSize", kPageSize) + "&" +
            vqMallRequests::Query("pageIndex", pageIndex),
        this, httpresponse_selector(vqMallChannelScene::onRechargeProductsReply),
        reinterpret_cast<void*>(static_cast<intptr_t>(pageIndex)));
    return m_bLoading;
}

bool vqMallChannelScene::requestChannelProducts(int startId) {
    if (m_bLoading)
        return false;
    m_bLoading = vqMallRequests::PostForm("/mall/Channel/GetChannelProduct?" +
                                              vqMallRequests::Query("channelId", channelId) + "&" +
                                              vqMallRequests::Query("startId", startId) + "&" +
                                              vqMallRequests::Query("pageSize", kPageSize),
                                          this, httpresponse_selector(vqMallChannelScene::onChannelProductsReply));
    return m_bLoading;
}

// Keeps the flag that onListEvent tests and the list's own show-next switch in step.
void vqMallChannelScene::setPaging(bool on) {
    m_bPaging = on;
    GetList()->EnableShowNext(on);
}

void vqMallChannelScene::onRechargeProductsReply(int status, vqHttpResponse* response, void* userData) {
    // Cleared before any check, so that a failed reply does not block later requests.
    m_bLoading = false;
    vqJson* reply = vqMallRequests::Checked(status, response);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    // A failed reply ends the paging just as the last page does; the products already shown stay.
    if (!data) {
        setPaging(false);
        return;
    }
    lastPageIndex = static_cast<int>(reinterpret_cast<intptr_t>(userData));
    const int total = data->getInt("Total", 0);
    addHeaderOnce(GetRscString("@mall_phrecharge_channel"));
    std::vector<vqJsonNode*>* list = data->getArray("data");
    if (!list || list->empty())
        setPaging(false);
    for (size_t i = 0; list && i < list->size() && rechargeProducts.size() < kMaxProducts; ++i) {
        vqMallRechargeProductInfo product;
        if (!ParseMallRechargeProductInfo(vqMallObjectAt(*list, i), &product))
            continue;
        rechargeProducts.push_back(product);
        // The cell number is the product's place counted from 1, hence the size after push_back.
        addRechargeProductCell(product, static_cast<int>(rechargeProducts.size()));
    }
    const int held = static_cast<int>(rechargeProducts.size());
    // The reply's Total normally ends the paging. If an entry could not be read, the held number
    // stays below Total, and the empty page that follows ends it in the test above.
    if (held >= total || rechargeProducts.size() >= kMaxProducts)
        setPaging(false);
    GetList()->ReloadKeepPosition();
    // Only while no more than one page is held does the list jump to its start; later pages leave
    // the user where they were.
    if (held <= kPageSize)
        GetList()->ScrollToBeginning(false);
}

void vqMallChannelScene::onChannelProductsReply(int status, vqHttpResponse* response, void*) {
    m_bLoading = false;
    vqJson* reply = vqMallRequests::Checked(status, response);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    if (!data) {
        setPaging(false);
        return;
    }
    addHeaderOnce(data->getString("ChannelName", ""));
    std::vector<vqJsonNode*>* list = data->getArray("Products");
    size_t added = 0;
    for (size_t i = 0; list && i < list->size() && products.size() < kMaxProducts; ++i) {
        vqMallProductInfo product;
        // The insert is also the test for duplicates: a product whose id is already held is
        // skipped. It comes after the parse, so an entry that cannot be read does not record an
        // id.
        if (!ParseMallProductInfo(vqMallObjectAt(*list, i), &product) || !m_heldIds.insert(product.Id).second)
            continue;
        // The next request starts from the last product newly held; a repeated one does not move
        // it.
        nextStartId = product.Id;
        products.push_back(product);
        addProductCell(product, static_cast<int>(products.size()));
        ++added;
    }
    // A page that brings nothing new ends the channel, also when a server sends the same page again.
    if (added == 0 || products.size() >= kMaxProducts)
        setPaging(false);
    GetList()->ReloadKeepPosition();
    if (added > 0 && products.size() <= static_cast<size_t>(kPageSize))
        GetList()->ScrollToBeginning(false);
}

// The title comes with the reply, so the header is made by the first accepted one and later pages
// find it in place. If it could not be made, the next page tries again.
void vqMallChannelScene::addHeaderOnce(const std::string& title) {
    if (m_pHeader)
        return;
    m_pHeader = addHeader(title, kHeaderOrder, 0);
    if (!m_pHeader)
        return;
    if (CLCBase* more = m_pHeader->FindByName("Button_14"))
        more->removeFromParent();
    m_pGridToggle = FindChildAs<CLCCheckButton>(m_pHeader, "CheckBox_51");
    m_pListToggle = FindChildAs<CLCCheckButton>(m_pHeader, "CheckBox_51_0");
    for (auto [toggle, type] : {std::pair{m_pGridToggle, kGridType}, std::pair{m_pListToggle, kListType}}) {
        if (!toggle)
            continue;
        // onViewModeToggled sets both marks itself, so that exactly one of the two is checked.
        toggle->manualCheck = true;
        toggle->SetChecked(type == gridMode);
        toggle->event.SetHandler(this, event_selector(vqMallChannelScene::onViewModeToggled),
                                 reinterpret_cast<void*>(type));
    }
}

void vqMallChannelScene::addRechargeProductCell(const vqMallRechargeProductInfo& product, int n) {
    addCell(vqMallCellView::Of(product), kRechargeMode, product.Id, n);
}

void vqMallChannelScene::addProductCell(const vqMallProductInfo& product, int n) {
    addCell(vqMallCellView::Of(product), kGoodsMode, product.Id, n);
}

// Expects n to run 1, 2, 3 without a gap. In the list view each product has its own row. In the
// grid an odd n opens a row with its left cell and the next even n fills the right one: products 1
// and 2 share a row, and 3 opens the second, with n / 2 + 1 = 2 as its separator's number.
void vqMallChannelScene::addCell(const vqMallCellView& view, int mode, int productId, int n) {
    if (gridMode == 0) {
        fillListRow(addListRow(n, productId), view, mode, productId);
        addSeparator(n + 1, -1);
        return;
    }
    if (n % 2 == 1) {
        fillGridCell(addGridRow(kGridRowOrder, 0), view, mode, productId);
        addSeparator(n / 2 + 1, 0);
    } else {
        // addRightCell is given no position; it relies on the odd product before it having opened
        // the row.
        fillGridCell(addRightCell(), view, mode, productId);
    }
}

bool vqMallChannelScene::onViewModeToggled(int id, void*, void*, void* userData) {
    if (id != CLCCheckButton::kEventClicked)
        return true;
    const int type = static_cast<int>(reinterpret_cast<intptr_t>(userData));
    if (type == gridMode)
        return true;
    // Must change before rebuildCells, as addCell picks the layout by it.
    gridMode = type;
    if (m_pGridToggle)
        m_pGridToggle->SetChecked(type == kGridType);
    if (m_pListToggle)
        m_pListToggle->SetChecked(type == kListType);
    rebuildCells();
    return true;
}

void vqMallChannelScene::rebuildCells() {
    CListView* list = GetList();
    // RemoveAllCells lets go of the header too. This extra reference keeps it alive until it is
    // back in the list, along with the toggle whose event is being handled right now.
    if (m_pHeader)
        m_pHeader->retain();
    list->RemoveAllCells();
    // The row it pointed to has just been removed.
    m_pCurrentRow = nullptr;
    if (m_pHeader) {
        list->AddNode(m_pHeader);
        m_pHeader->release();
    }
    // Numbering starts at 1 again, so the first product opens a new grid row.
    for (size_t i = 0; i < products.size(); ++i)
        addProductCell(products[i], static_cast<int>(i) + 1);
    for (size_t i = 0; i < rechargeProducts.size(); ++i)
        addRechargeProductCell(rechargeProducts[i], static_cast<int>(i) + 1);
    list->Relayout(0);
    list->ScrollToBeginning(false);
}

bool vqMallChannelScene::onListEvent(int event, void*, void*, void*) {
    if (event == CListView::kShowNext) {
        // Once paging has ended, a show-next event is still answered with true but sends nothing.
        if (m_bPaging)
            requestNext();
        return true;
    }
    return event == CListView::kRowTapped || event == CListView::kShowPrev || event == CListView::kDoubleTap;
}
