/*
 * Supplies the shared pieces of a product list screen: it clones headers, rows, cells and
 * separators out of one layout and fills them with product data. Goods and recharge products are
 * first turned into a vqMallCellView, so the fill methods need not know which kind they show. A
 * subclass adds a row, fills the cell it gets back, and calls sortAndShowFromTop when the rows are
 * in. For a grid, addGridRow gives the left cell and must come before addRightCell, which adds to
 * the row kept in m_pCurrentRow. A tap on a cell in stock opens the product's page.
 */
#include "features/mall/goods/vqMallGoodsScreen.h"

#include "app/public/vqAppEntry.h"
#include "features/mall/goods/vqMallPriceTexts.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <cstdint>

using namespace cocos2d;

namespace {

constexpr const char* kEllipsis = "..";

// Sets a text that ends in dots when it is too long for its label. A label that is not found is
// skipped.
void ShowCut(CLCBase* parent, const char* name, const std::string& text) {
    if (auto* label = FindChildAs<CLCText>(parent, name)) {
        label->SetOverflowEllipsis(true, kEllipsis);
        label->SetText(text.c_str());
    }
}

// The market price with its strike-through bar under exactly its text, or neither.
void ShowMarketPrice(CLCBase* parent, const char* labelName, const char* barName, const vqMallCellView& view) {
    ShowCut(parent, labelName, view.marketPrice);
    CLCBase* bar = parent->FindByName(barName);
    auto* label = FindChildAs<CLCText>(parent, labelName);
    if (!bar)
        return;
    // The bar needs the label to take its place and width from. Without one, or without a market
    // price, it is hidden so that no line stands alone.
    bar->setVisible(view.hasMarketPrice && label);
    if (view.hasMarketPrice && label) {
        bar->setPositionX(label->getPositionX());
        // The text may be wider than its box and is then cut, so the smaller width counts: a text
        // of 260 in a box of 200 gets a bar of 200, a text of 80 a bar of 80.
        bar->setContentSize(CCSize(std::min(vqMallTextWidth(label), label->getContentSize().width), bar->getContentSize().height));
    }
}

// An empty address leaves the picture that the template came with.
void ShowPicture(CLCBase* parent, const char* name, const std::string& url) {
    if (auto* image = FindChildAs<CLCImage>(parent, name); image && !url.empty())
        image->SetImageURL(url.c_str());
}

}  // namespace

// Stock and sales are summed over all SKUs, but both prices come from the first one. With stocks
// of 0 and 3, the cell shows the first SKU's price and still counts as in stock with 3. A product
// without SKUs gets no price texts.
vqMallCellView vqMallCellView::Of(const vqMallProductInfo& product) {
    vqMallCellView view;
    view.stock = SumMallSkuStock(product.Skus);
    view.picUrl = product.Pics.empty() ? std::string() : product.Pics.front().PicUrl;
    view.name = product.ProductName;
    if (!product.Skus.empty()) {
        FormatMallSkuPrice(&view.price, product.Skus.front().PayCurrencys, 1);
        view.marketPrice = FormatMallMoney(product.Skus.front().MarketPrice);
        view.hasMarketPrice = true;
    }
    view.sales = SumMallSkuSales(product);
    return view;
}

// A recharge product has one price, stock and sales count of its own, so nothing is summed and the
// market price is always shown.
vqMallCellView vqMallCellView::Of(const vqMallRechargeProductInfo& product) {
    vqMallCellView view;
    view.stock = product.Stock;
    view.picUrl = product.Pics.empty() ? std::string() : product.Pics.front().PicUrl;
    view.name = product.ProductName;
    FormatMallRechargePrice(&view.price, product.PayCurrencys);
    view.marketPrice = FormatMallMoney(product.MarketPrice);
    view.hasMarketPrice = true;
    view.sales = product.OutwardSales;
    return view;
}

// Gives back the references that bindLayout got by taking the templates out of the tree. Some are
// null when binding failed early.
vqMallGoodsScreen::~vqMallGoodsScreen() {
    for (CLCBase* kept : {m_pHeaderTemplate, m_pGridRowTemplate, m_pListRowTemplate, m_pSeparatorTemplate})
        if (kept)
            kept->release();
}

bool vqMallGoodsScreen::init() {
    return initWithLayout(kLayout) && bindLayout();
}

// Returns false when the list or a template is missing, which makes init() fail. m_pList is set
// only after the templates are checked, and the methods that add rows use it without a check.
bool vqMallGoodsScreen::bindLayout() {
    auto* root = static_cast<CLCBase*>(rootControl);
    auto* list = FindChildAs<CLCListView>(root, "ListView_105");
    if (!list || !list->listView)
        return false;
    m_pHeaderTemplate = CLCBase::TakeOut(root->FindByName("Panel_12"));
    m_pGridRowTemplate = CLCBase::TakeOut(root->FindByName("Panel_16"));
    m_pListRowTemplate = CLCBase::TakeOut(root->FindByName("Panel_260"));
    m_pSeparatorTemplate = CLCBase::TakeOut(root->FindByName("Panel_15"));
    // gridCellTemplate() covers two cases at once: the grid row itself is missing, or the row has
    // no cell inside.
    if (!m_pHeaderTemplate || !gridCellTemplate() || !m_pListRowTemplate || !m_pSeparatorTemplate)
        return false;
    for (const char* unused : {"Image_11", "Image_56", "Panel_12_0", "Panel_15_0"})
        if (CLCBase* part = CLCBase::TakeOut(root->FindByName(unused)))
            part->release();
    m_pList = list->listView;
    m_pList->RemoveAllCells();
    return true;
}

// The cell belongs to the grid row template and is looked up there on each call, so it has no
// reference of its own to release.
CLCBase* vqMallGoodsScreen::gridCellTemplate() const {
    return m_pGridRowTemplate ? m_pGridRowTemplate->FindByName("Panel_18") : nullptr;
}

// Adds a section title and returns the header, or null when the clone fails. order and subOrder
// decide its place once the list is sorted.
CLCBase* vqMallGoodsScreen::addHeader(const std::string& title, int order, int subOrder) {
    CLCBase* header = vqMallShown(CLCBase::Clone(m_pHeaderTemplate));
    if (!header)
        return nullptr;
    auto* label = FindChildAs<CLCText>(header, "Label_214");
    if (label) {
        label->SetText(title.c_str());
        // The ornaments keep the layout's gap on both sides of the centred title.
        const float width = std::min(vqMallTextWidth(label), label->getContentSize().width);
        const float centre = label->getPositionX() + label->getContentSize().width / 2;
        CLCBase* left = header->FindByName("Panel_30");
        CLCBase* right = header->FindByName("Panel_31");
        // The gap is measured before either ornament moves. With a label at 100, 200 wide, and a
        // left ornament at 50, 40 wide, the gap is 10 and the centre 200. A title 80 wide then
        // puts the left ornament at 200 - 40 - 10 - 40 = 110 and the right one at 250.
        const float gap = left ? label->getPositionX() - left->getPositionX() - left->getContentSize().width : 0;
        if (left)
            left->setPositionX(centre - width / 2 - gap - left->getContentSize().width);
        if (right)
            right->setPositionX(centre + width / 2 + gap);
    }
    header->SetLayoutOrder(order, subOrder, 0);
    m_pList->AddNode(header);
    return header;
}

// Starts a new grid row and returns its left cell, which is part of the cloned row. The row is
// remembered for addRightCell, so the right cell has to be added before the next row is started.
CLCBase* vqMallGoodsScreen::addGridRow(int order, int subOrder) {
    CLCBase* row = vqMallShown(CLCBase::Clone(m_pGridRowTemplate));
    if (!row)
        return nullptr;
    row->SetLayoutOrder(order, subOrder, 0);
    m_pList->AddNode(row);
    m_pCurrentRow = row;
    return vqMallShown(row->FindByName("Panel_18"));
}

// Returns null when no grid row has been started. The cell is a fresh copy of the template's cell,
// not of the left one, so it carries none of the left product's texts or touch nodes.
CLCBase* vqMallGoodsScreen::addRightCell() {
    CLCBase* model = gridCellTemplate();
    CLCBase* cell = m_pCurrentRow ? vqMallShown(CLCBase::Clone(model)) : nullptr;
    if (!cell)
        return nullptr;
    CLCBase* gap = m_pCurrentRow->FindByName("Panel_17");
    const float gapWidth = gap ? gap->getContentSize().width : 0;
    // One cell and one gap to the right of the left cell: a model at 10, 300 wide, with a gap of
    // 20 puts it at 330. A row without a gap panel sets the cells edge to edge.
    cell->setPosition(CCPoint(model->getPositionX() + model->getContentSize().width + gapWidth, model->getPositionY()));
    m_pCurrentRow->addChild(cell);
    return cell;
}

// A row for one product across the full width. The row itself is what fillListRow fills and makes
// tappable; m_pCurrentRow is not touched.
CLCBase* vqMallGoodsScreen::addListRow(int order, int subOrder) {
    CLCBase* row = vqMallShown(CLCBase::Clone(m_pListRowTemplate));
    if (!row)
        return nullptr;
    row->SetLayoutOrder(order, subOrder, 0);
    m_pList->AddNode(row);
    return row;
}

void vqMallGoodsScreen::addSeparator(int order, int subOrder) {
    if (CLCBase* separator = vqMallShown(CLCBase::Clone(m_pSeparatorTemplate))) {
        separator->SetLayoutOrder(order, subOrder, 0);
        m_pList->AddNode(separator);
    }
}

// Accepts the null that the add methods return on failure. A stock below 1 shows the sold-out mark
// and passes null to whenTapped, so the cell does not open its product.
void vqMallGoodsScreen::fillGridCell(CLCBase* cell, const vqMallCellView& view, int mode, int productId) {
    if (!cell)
        return;
    ShowPicture(cell, "Image_19", view.picUrl);
    ShowCut(cell, "Label_20", view.name);
    ShowCut(cell, "Label_20_0", view.price);
    ShowMarketPrice(cell, "Label_20_0_1", "Panel_25", view);
    if (CLCBase* soldOut = cell->FindByName("Panel_48"))
        soldOut->setVisible(view.stock < 1);
    whenTapped(view.stock < 1 ? nullptr : cell, mode, productId);
}

// The list form of fillGridCell with the same sold-out rule. It also shows the sales count, and
// the name is set without the cutting dots.
void vqMallGoodsScreen::fillListRow(CLCBase* row, const vqMallCellView& view, int mode, int productId) {
    if (!row)
        return;
    ShowPicture(row, "Image_65_0", view.picUrl);
    SetChildText(row, "Label_27_0", view.name);
    ShowMarketPrice(row, "Label_66_1", "Panel_67", view);
    ShowCut(row, "Label_66_0", view.price);
    std::string sales;
    FormatRscString(&sales, "%s:%d", GetRscString("@mall_sales"), view.sales);
    SetChildText(row, "Label_66", sales);
    if (CLCBase* soldOut = row->FindByName("Panel_48_0"))
        soldOut->setVisible(view.stock < 1);
    whenTapped(view.stock < 1 ? nullptr : row, mode, productId);
}

// The product id is kept in the cell's tag, where the handlers read it back, so the tag must not
// be used for anything else. The mode is not stored; it decides which handler is attached, and any
// mode but kRechargeMode counts as goods.
void vqMallGoodsScreen::whenTapped(CLCBase* cell, int mode, int productId) {
    if (!cell)
        return;
    cell->setTag(productId);
    cell->AddTouchNode(cell, this,
                       mode == kRechargeMode ? touchnode_selector(vqMallGoodsScreen::OnRechargeCellTouch)
                                             : touchnode_selector(vqMallGoodsScreen::OnGoodsCellTouch),
                       false);
}

void vqMallGoodsScreen::OnGoodsCellTouch(CCNode* node, int phase) {
    if (phase == kTouchNodeTapped && node)
        OpenMallProduct(kGoodsMode, node->getTag());
}

void vqMallGoodsScreen::OnRechargeCellTouch(CCNode* node, int phase) {
    if (phase == kTouchNodeTapped && node)
        OpenMallProduct(kRechargeMode, node->getTag());
}

// Call it after the rows are added. Sorting by layout order comes first, so rows may be added out
// of order, and the positions are then worked out for the final sequence before the list goes to
// its top.
void vqMallGoodsScreen::sortAndShowFromTop() {
    m_pList->SortCells(CompareControlOrder);
    m_pList->Relayout(0);
    m_pList->ScrollToBeginning(false);
}
