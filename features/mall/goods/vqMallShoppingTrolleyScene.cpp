/*
 * Shows the cart as a list that grows page by page. Accepted records are kept in lines and shown
 * by a spacer and an item cell, and the cell carries the record's key in its layout fields. A tap
 * climbs from the touched control to its cell, then to the line through that key. Quantity steps
 * and removals go to the server first and change lines and cells only on a good reply, matched to
 * its request by number. The item boxes serve two selections in turn: the lines to settle and, in
 * edit mode, the lines to delete.
 */
#include "features/mall/goods/vqMallShoppingTrolleyScene.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCDirector.h"
#include "features/mall/goods/vqMallGoodsScreen.h"
#include "features/mall/goods/vqMallPriceTexts.h"
#include "features/mall/goods/vqMallRequests.h"
#include "features/mall/goods/vqMallScreen.h"
#include "runtime/vqDialogServices.h"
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
#include <cstdint>

using namespace cocos2d;

namespace {

constexpr const char* kEllipsis = "..";
constexpr int kExclamationIcon = 0x4000;
// Stands in the field where an item cell holds its SkuId, and so marks a cell as a spacer. No cart
// line may have a SkuId of -1, or itemCells() would skip its cell.
constexpr int kSpacerKey = -1;
// The steps travel as the user data pointer of the two quantity boxes and are also the increment
// sent to the server.
constexpr intptr_t kMinus = -1;
constexpr intptr_t kPlus = 1;

void Enable(CLCButton* button, bool on) {
    if (!button)
        return;
    button->setVisible(on);
    button->setTouchEnabled(on);
}

// The checked state of a quantity box shows whether its step can be taken; it is no selection. An
// unchecked one also takes no touches.
void SetStep(CLCCheckButton* box, bool on) {
    if (!box)
        return;
    box->SetChecked(on);
    box->setTouchEnabled(on);
}

// The cell of a control inside it: the ancestor that is an item cell of the list.
CLCBase* CellAround(CCNode* node, const std::vector<CLCBase*>& cells) {
    for (CCNode* up = node; up; up = up->getParent())
        if (std::find(cells.begin(), cells.end(), up) != cells.end())
            return static_cast<CLCBase*>(up);
    return nullptr;
}

}  // namespace

vqMallShoppingTrolleyScene::~vqMallShoppingTrolleyScene() {
    // bindLayout() takes the two templates out of the control tree, so the scene holds them itself
    // and gives up its reference here. Either may be null if the layout failed to bind.
    for (CLCBase* kept : {itemTemplate, spacerTemplate})
        if (kept)
            kept->release();
}

bool vqMallShoppingTrolleyScene::init() {
    return CEasyScene::init() && LoadLayoutAsControls(kLayout) && bindLayout();
}

bool vqMallShoppingTrolleyScene::bindLayout() {
    auto* root = static_cast<CLCBase*>(rootControl);
    auto* list = FindChildAs<CLCListView>(root, "ListView_33");
    // The line template first: the bar holds a label of the same name.
    itemTemplate = CLCBase::TakeOut(root->FindByName("Panel_260"));
    spacerTemplate = CLCBase::TakeOut(root->FindByName("Panel_72_0"));
    normalBar = root->FindByName("Panel_400");
    editBar = root->FindByName("Panel_40");
    emptyPanel = root->FindByName("kong");
    listPanel = root->FindByName("man");
    selectAllBox = FindChildAs<CLCCheckButton>(root, "CheckBox_533");
    // Without any of these the scene refuses to start, since later code uses them unchecked. The
    // labels and buttons found below may be missing, so their uses test for null.
    if (!list || !list->listView || !itemTemplate || !spacerTemplate || !normalBar || !editBar || !emptyPanel ||
        !listPanel || !selectAllBox)
        return false;
    listView = list->listView;
    listView->RemoveAllCells();
    totalLabel = FindChildAs<CLCText>(normalBar, "Label_42");
    settleLabel = FindChildAs<CLCText>(normalBar, "Label_27");
    deleteLabel = FindChildAs<CLCText>(editBar, "Label_29");
    editButton = FindChildAs<CLCButton>(root, "Button_52");
    doneButton = FindChildAs<CLCButton>(root, "Button_52_0");
    if (totalLabel)
        totalLabel->SetText("");
    Enable(doneButton, false);
    editBar->setVisible(false);
    emptyPanel->setVisible(false);
    if (CLCBase* shop = emptyPanel->FindByName("Button_68"))
        shop->setVisible(false);
    if (auto* back = FindChildAs<CLCButton>(root, "Button_back"))
        back->event.SetHandler(this, event_selector(vqMallShoppingTrolleyScene::OnBack), nullptr);
    if (editButton)
        editButton->event.SetHandler(this, event_selector(vqMallShoppingTrolleyScene::onEditClicked), nullptr);
    if (doneButton)
        doneButton->event.SetHandler(this, event_selector(vqMallShoppingTrolleyScene::onDoneClicked), nullptr);
    selectAllBox->manualCheck = true;
    selectAllBox->event.SetHandler(this, event_selector(vqMallShoppingTrolleyScene::onSelectAllClicked), nullptr);
    // Each area sits in its own bar, and OnBarTouch() tells them apart by name: Panel_26 settles,
    // Panel_28 deletes.
    for (auto [bar, area] : {std::pair{normalBar, "Panel_26"}, std::pair{editBar, "Panel_28"}})
        if (CLCBase* part = bar->FindByName(area))
            bar->AddTouchNode(part, this, touchnode_selector(vqMallShoppingTrolleyScene::OnBarTouch), false);
    list->event.SetHandler(this, event_selector(vqMallShoppingTrolleyScene::onListEvent), nullptr);
    listView->EnableShowNext(true);
    return true;
}

void vqMallShoppingTrolleyScene::onEnter() {
    CEasyScene::onEnter();
    // Cocos2d-x calls onEnter() again when a scene pushed over this one is popped. The flag keeps
    // that from asking for another page.
    if (m_bEntered)
        return;
    m_bEntered = true;
    requestCartPage();
    if (deleteLabel)
        deleteLabel->SetText(GetRscString("@btntxt_delete"));
}

// Returns true only if a request went out. pageCounter counts the pages received, so the first
// request asks for pageIndex 1, and a page whose reply fails is asked for again, as only a reply
// with data moves the counter. The loading flag keeps repeated kShowNext events from fetching one
// page twice.
bool vqMallShoppingTrolleyScene::requestCartPage() {
    if (m_bLoading || !m_bPaging)
        return false;
    m_bLoading = vqMallRequests::PostForm("/mall/ShoppingCart/GetUserShoppingCart?" +
                                              vqMallRequests::Query("pageSize", kPageSize) + "&" +
                                              vqMallRequests::Query("pageIndex", pageCounter + 1),
                                          this, httpresponse_selector(vqMallShoppingTrolleyScene::onCartListReply));
    return m_bLoading;
}

// Keeps two switches in step: the flag stops requestCartPage(), the list's own setting stops it
// from asking.
void vqMallShoppingTrolleyScene::setPaging(bool on) {
    m_bPaging = on;
    listView->EnableShowNext(on);
}

void vqMallShoppingTrolleyScene::showEmpty() {
    listPanel->setVisible(false);
    emptyPanel->setVisible(true);
    Enable(editButton, false);
    Enable(doneButton, false);
}

void vqMallShoppingTrolleyScene::onCartListReply(int status, vqHttpResponse* response, void*) {
    m_bLoading = false;
    vqJson* reply = vqMallRequests::Checked(status, response);
    if (!reply) {
        listPanel->setVisible(false);
        Enable(editButton, false);
        Enable(doneButton, false);
        return;
    }
    std::vector<vqJsonNode*>* data = reply->getArray("data");
    if (!data) {
        showEmpty();
        setPaging(false);
        return;
    }
    emptyPanel->setVisible(false);
    // A short page is the last. With 6 per page a cart of 13 lines comes as 6, 6 and 1, and the 1
    // ends the paging; a cart of 12 needs a third, empty page to find the end.
    if (data->size() < static_cast<size_t>(kPageSize))
        setPaging(false);
    ++pageCounter;
    for (size_t i = 0; i < data->size() && lines.size() < kMaxLines; ++i) {
        vqMallCartItem line;
        // A line already held (a page that moved under a removal) is not shown twice.
        if (!ParseMallCartItem(vqMallObjectAt(*data, i), &line) || lineOf({line.ProductId, line.SkuId}))
            continue;
        lines.push_back(line);
        addItemCells(lines.back(), static_cast<int>(lines.size()) - 1);
    }
    if (lines.size() >= kMaxLines)
        setPaging(false);
    // Covers a cart that is empty from the start; one emptied later by removals is handled in
    // onRemoveReply().
    if (lines.empty() && pageCounter == 1)
        showEmpty();
    listView->SortCells(CompareControlOrder);
    listView->Relayout(0);
    if (pageCounter == 1)
        listView->ScrollToBeginning(false);
    showTotal();
}

void vqMallShoppingTrolleyScene::addItemCells(const vqMallCartItem& record, int index) {
    // The spacer shares the line's index but has its own second and third value. For index 4,
    // ProductId 70 and SkuId 3 the spacer gets (4, 71, -1) and the cell (4, 70, 3);
    // onRemoveReply() finds the spacer again by these values.
    if (CLCBase* spacer = vqMallShown(CLCBase::Clone(spacerTemplate))) {
        spacer->SetLayoutOrder(index, record.ProductId + 1, kSpacerKey);
        listView->AddNode(spacer);
    }
    CLCBase* cell = vqMallShown(CLCBase::Clone(itemTemplate));
    if (!cell)
        return;
    cell->SetLayoutOrder(index, record.ProductId, record.SkuId);
    listView->AddNode(cell);
    if (CLCCheckButton* box = BoxOf(cell)) {
        box->manualCheck = true;
        box->SetChecked(false);
        box->event.SetHandler(this, event_selector(vqMallShoppingTrolleyScene::onItemCheckClicked), nullptr);
    }
    const std::string& picture = record.ProductPic.empty() ? record.SkuPic : record.ProductPic;
    if (auto* image = FindChildAs<CLCImage>(cell, "Image_65_0"); image && !picture.empty())
        image->SetImageURL(picture.c_str());
    if (auto* name = FindChildAs<CLCText>(cell, "Label_27")) {
        name->SetOverflowEllipsis(true, kEllipsis);
        name->SetText(record.ProductName.c_str());
    }
    auto* market = FindChildAs<CLCText>(cell, "Label_66_1");
    if (market) {
        market->SetText(FormatMallMoney(record.MarketPrice).c_str());
        // The strike line covers the text but stays within the label: a text 45 wide in a label of
        // 60 gets a line of 45, one 90 wide gets 60.
        if (CLCBase* strike = cell->FindByName("Panel_67")) {
            strike->setPositionX(market->getPositionX());
            strike->setContentSize(CCSize(std::min(vqMallTextWidth(market), market->getContentSize().width),
                                          strike->getContentSize().height));
        }
    }
    for (const char* part : {"Image_65_0", "Label_27", "Label_66_1", "Label_66_0"})
        if (CLCBase* control = cell->FindByName(part))
            cell->AddTouchNode(control, this, touchnode_selector(vqMallShoppingTrolleyScene::OnOpenProduct), false);
    for (auto [name, step] : {std::pair{"CheckBox_53", kMinus}, std::pair{"CheckBox_54", kPlus}})
        if (auto* box = FindChildAs<CLCCheckButton>(cell, name)) {
            box->manualCheck = true;
            box->event.SetHandler(this, event_selector(vqMallShoppingTrolleyScene::onQuantityClicked),
                                  reinterpret_cast<void*>(step));
        }
    showQuantity(cell, record);
}

void vqMallShoppingTrolleyScene::showQuantity(CLCBase* cell, const vqMallCartItem& line) {
    SetChildText(cell, "Label_65", std::to_string(line.Quantity));
    std::string price;
    FormatMallSkuPrice(&price, line.PayCurrency, line.Quantity);
    if (auto* label = FindChildAs<CLCText>(cell, "Label_66_0")) {
        label->SetOverflowEllipsis(true, kEllipsis);
        label->SetText(price.c_str());
    }
    // Minus works from 2 up, so a line can't be stepped down to 0; taking a line out is done in
    // edit mode.
    SetStep(FindChildAs<CLCCheckButton>(cell, "CheckBox_53"), line.Quantity >= 2);
    SetStep(FindChildAs<CLCCheckButton>(cell, "CheckBox_54"), true);
}

// Walks the list until GetNodeAt() gives null and leaves out the spacers. The result is a snapshot
// built anew on each call: its pointers are good only until cells are removed from the list.
std::vector<CLCBase*> vqMallShoppingTrolleyScene::itemCells() const {
    std::vector<CLCBase*> cells;
    for (int i = 0; listView->GetNodeAt(i); ++i)
        if (auto* cell = dynamic_cast<CLCBase*>(listView->GetNodeAt(i)); cell && cell->keepTopDistance != kSpacerKey)
            cells.push_back(cell);
    return cells;
}

CLCCheckButton* vqMallShoppingTrolleyScene::BoxOf(CLCBase* cell) {
    return FindChildAs<CLCCheckButton>(cell, "CheckBox_55");
}

// Reads back the second and third value that addItemCells() gave to SetLayoutOrder(), the
// ProductId and SkuId. Changing them on a cell would cut it off from its line.
vqMallShoppingTrolleyScene::Key vqMallShoppingTrolleyScene::KeyOf(const CLCBase* cell) {
    return {cell->layoutSubOrder, cell->keepTopDistance};
}

CLCBase* vqMallShoppingTrolleyScene::CellOf(const Key& key) const {
    for (CLCBase* cell : itemCells())
        if (KeyOf(cell) == key)
            return cell;
    return nullptr;
}

// The pointer goes into the lines vector, so it is valid only until a line is added or erased. Use
// it at once, and keep the key for later.
vqMallCartItem* vqMallShoppingTrolleyScene::lineOf(const Key& key) {
    for (vqMallCartItem& line : lines)
        if (line.Is(key.first, key.second))
            return &line;
    return nullptr;
}

bool vqMallShoppingTrolleyScene::onQuantityClicked(int id, void* sender, void*, void* userData) {
    CLCBase* cell = id == CLCCheckButton::kEventClicked ? CellAround(static_cast<CCNode*>(sender), itemCells()) : nullptr;
    const vqMallCartItem* line = cell ? lineOf(KeyOf(cell)) : nullptr;
    const int step = static_cast<int>(reinterpret_cast<intptr_t>(userData));
    if (!line || (step < 0 && line->Quantity < 2))
        return true;
    // The reply brings back only this number. Key and step wait under it in the map, so the line
    // can move in the vector, or vanish, while the request is out.
    const intptr_t request = m_nextRequest++;
    // The entry is stored only if the request was started, or IsLoading() would stay true for a
    // reply that never comes. The reply has to arrive after PostForm() returns, since
    // onQuantityReply() ignores numbers it can't find.
    if (vqMallRequests::PostForm("/mall/ShoppingCart/UpdateShoppingCart?" +
                                     vqMallRequests::Query("productId", line->ProductId) + "&" +
                                     vqMallRequests::Query("skuId", line->SkuId) + "&" +
                                     vqMallRequests::Query("increment", step),
                                 this, httpresponse_selector(vqMallShoppingTrolleyScene::onQuantityReply),
                                 reinterpret_cast<void*>(request)))
        pendingSteps[request] = {KeyOf(cell), step};
    return true;
}

void vqMallShoppingTrolleyScene::onQuantityReply(int status, vqHttpResponse* response, void* userData) {
    const auto pending = pendingSteps.find(reinterpret_cast<intptr_t>(userData));
    if (pending == pendingSteps.end())
        return;
    // Copied out, because the erase below destroys the entry. Erasing before the status check
    // makes a failed request count as finished too.
    const auto [key, step] = pending->second;
    pendingSteps.erase(pending);
    if (!vqMallRequests::Checked(status, response))
        return;
    // The line may have gone meanwhile: then there is nothing to show.
    vqMallCartItem* line = lineOf(key);
    CLCBase* cell = CellOf(key);
    if (!line || !cell)
        return;
    // The step is applied locally; no quantity is read from the reply. The floor matters when two
    // minus steps leave at quantity 2 before either reply: 2 becomes 1, then max(1, 0) keeps 1.
    line->Quantity = std::max(1, line->Quantity + step);
    showQuantity(cell, *line);
    showTotal();
}

int vqMallShoppingTrolleyScene::checkedCount() const {
    int count = 0;
    for (CLCBase* cell : itemCells())
        if (CLCCheckButton* box = BoxOf(cell))
            count += box->checked;
    return count;
}

void vqMallShoppingTrolleyScene::showCount(CLCText* label, const char* key, int count) {
    if (!label)
        return;
    std::string text;
    if (count > 0)
        FormatRscString(&text, "%s(%d)", GetRscString(key), count);
    else
        text = GetRscString(key);
    label->SetText(text.c_str());
}

bool vqMallShoppingTrolleyScene::onItemCheckClicked(int id, void* sender, void*, void*) {
    auto* box = static_cast<CLCCheckButton*>(sender);
    CLCBase* cell = id == CLCCheckButton::kEventClicked ? CellAround(box, itemCells()) : nullptr;
    if (!cell)
        return true;
    box->SetChecked(!box->checked);
    // Only normal mode writes line->selected, which the total is built from. In edit mode the same
    // box marks the line for deletion, so the settle selection has to stay as it was.
    if (editMode == 0) {
        if (vqMallCartItem* line = lineOf(KeyOf(cell)))
            line->selected = box->checked;
        showTotal();
        showCount(settleLabel, "@order_goto_input_address", checkedCount());
    } else {
        showCount(deleteLabel, "@btntxt_delete", checkedCount());
    }
    updateSelectAllBox();
    return true;
}

bool vqMallShoppingTrolleyScene::onSelectAllClicked(int id, void*, void*, void*) {
    if (id != CLCCheckButton::kEventClicked)
        return true;
    const bool all = !selectAllBox->checked;
    selectAllBox->SetChecked(all);
    if (editMode == 0) {
        for (vqMallCartItem& line : lines)
            line.selected = all;
        showTotal();
    }
    showCount(editMode == 0 ? settleLabel : deleteLabel, editMode == 0 ? "@order_goto_input_address" : "@btntxt_delete",
              all ? static_cast<int>(lines.size()) : 0);
    for (CLCBase* cell : itemCells())
        if (CLCCheckButton* box = BoxOf(cell))
            box->SetChecked(all);
    return true;
}

void vqMallShoppingTrolleyScene::updateSelectAllBox() {
    const int cells = static_cast<int>(itemCells().size());
    const int checked = checkedCount();
    // An empty list has 0 of 0 boxes ticked, which the second test would take for all of them.
    // Testing for zero first leaves the box unticked.
    if (cells == 0 || checked == 0)
        selectAllBox->SetChecked(false);
    else if (checked == cells)
        selectAllBox->SetChecked(true);
}

bool vqMallShoppingTrolleyScene::onEditClicked(int id, void*, void*, void*) {
    if (id != CLCButton::kEventClicked)
        return true;
    Enable(editButton, false);
    Enable(doneButton, true);
    editMode = 1;
    normalBar->setVisible(false);
    editBar->setVisible(true);
    // Remembers the ticked keys and clears the boxes, so edit mode starts with nothing marked for
    // deletion. Keys are stored and not cells, since a cell may be removed before onDoneClicked()
    // restores the ticks.
    savedSelection.clear();
    for (CLCBase* cell : itemCells())
        if (CLCCheckButton* box = BoxOf(cell); box && box->checked) {
            savedSelection.insert(KeyOf(cell));
            box->SetChecked(false);
        }
    selectAllBox->SetChecked(false);
    if (deleteLabel)
        deleteLabel->SetText(GetRscString("@btntxt_delete"));
    return true;
}

bool vqMallShoppingTrolleyScene::onDoneClicked(int id, void*, void*, void*) {
    if (id != CLCButton::kEventClicked)
        return true;
    Enable(editButton, !lines.empty());
    Enable(doneButton, false);
    editMode = 0;
    normalBar->setVisible(true);
    editBar->setVisible(false);
    // A line removed meanwhile has no cell left to match its saved key, and a line loaded
    // meanwhile isn't in the set, so it comes out unticked.
    for (CLCBase* cell : itemCells())
        if (CLCCheckButton* box = BoxOf(cell))
            box->SetChecked(savedSelection.count(KeyOf(cell)) > 0);
    savedSelection.clear();
    updateSelectAllBox();
    showTotal();
    return true;
}

void vqMallShoppingTrolleyScene::onSettleTapped() {
    if (editMode == 0 && checkedCount() == 0)
        GetDialogServices().ShowMsgBox(GetMsgString("@msg_mall_select_commodity"), "", kExclamationIcon, nullptr,
                                       nullptr);
}

void vqMallShoppingTrolleyScene::onDeleteTapped() {
    if (editMode == 0)
        return;
    // Filled side by side: the body tells the server which lines go, the keys tell onRemoveReply()
    // which to take off the screen. Ticks changed while the request is out alter neither.
    std::vector<Key> keys;
    vqJson body;
    body.setEmptyArray("");
    for (CLCBase* cell : itemCells())
        if (CLCCheckButton* box = BoxOf(cell); box && box->checked) {
            keys.push_back(KeyOf(cell));
            auto* entry = new vqJson();
            entry->setInt("ProductId", keys.back().first);
            entry->setInt("SkuId", keys.back().second);
            body.appendObjectToArray("", entry, true);
        }
    if (keys.empty()) {
        GetDialogServices().ShowMsgBox(GetMsgString("@msg_mall_select_del_commodity"), "", kExclamationIcon, nullptr,
                                       nullptr);
        return;
    }
    // The counter is shared with the quantity steps, so the two maps never use the same number.
    const intptr_t request = m_nextRequest++;
    if (vqMallRequests::PostJson("/mall/ShoppingCart/RemoveShoppingCart", &body, this,
                                 httpresponse_selector(vqMallShoppingTrolleyScene::onRemoveReply),
                                 reinterpret_cast<void*>(request)))
        pendingRemovals[request] = keys;
}

void vqMallShoppingTrolleyScene::onRemoveReply(int status, vqHttpResponse* response, void* userData) {
    const auto pending = pendingRemovals.find(reinterpret_cast<intptr_t>(userData));
    if (pending == pendingRemovals.end())
        return;
    const std::vector<Key> keys = pending->second;
    pendingRemovals.erase(pending);
    if (!vqMallRequests::Checked(status, response))
        return;
    for (const Key& key : keys) {
        CLCBase* cell = CellOf(key);
        if (!cell)
            continue;
        const int index = cell->layoutOrder;
        // The spacer goes with its cell, or a gap would stay behind. It is matched by the values
        // addItemCells() gave it, and the loop stops right after the removal, since the positions
        // in the list have shifted by then.
        for (int i = 0; listView->GetNodeAt(i); ++i)
            if (auto* spacer = dynamic_cast<CLCBase*>(listView->GetNodeAt(i));
                spacer && spacer->keepTopDistance == kSpacerKey && spacer->layoutOrder == index &&
                spacer->layoutSubOrder == key.first + 1) {
                listView->RemoveNode(spacer);
                break;
            }
        listView->RemoveNode(cell);
        lines.erase(std::remove_if(lines.begin(), lines.end(),
                                   [&](const vqMallCartItem& line) { return line.Is(key.first, key.second); }),
                    lines.end());
    }
    listView->Relayout(0);
    // Runs after the removals, because the box and the delete count are worked out from the cells
    // that remain.
    updateSelectAllBox();
    showCount(deleteLabel, "@btntxt_delete", checkedCount());
    if (lines.empty())
        showEmpty();
}

void vqMallShoppingTrolleyScene::showTotal() {
    if (totalLabel)
        totalLabel->SetText(formatCartTotal().c_str());
}

std::string vqMallShoppingTrolleyScene::formatCartTotal() const {
    return FormatMallCartTotal(lines);
}

std::string vqMallShoppingTrolleyScene::GetTotalText() const {
    return totalLabel ? totalLabel->text : std::string();
}

bool vqMallShoppingTrolleyScene::onListEvent(int event, void*, void*, void*) {
    if (event == CListView::kShowNext) {
        requestCartPage();
        return true;
    }
    return event == CListView::kRowTapped || event == CListView::kShowPrev || event == CListView::kDoubleTap;
}

void vqMallShoppingTrolleyScene::OnBarTouch(CCNode* node, int phase) {
    auto* part = dynamic_cast<CLCBase*>(node);
    if (phase != kTouchNodeTapped || !part)
        return;
    // Just two nodes are registered for this handler, so a part that isn't Panel_26 is the delete
    // area.
    if (part->name == "Panel_26")
        onSettleTapped();
    else
        onDeleteTapped();
}

void vqMallShoppingTrolleyScene::OnOpenProduct(CCNode* node, int phase) {
    CLCBase* cell = phase == kTouchNodeTapped ? CellAround(node, itemCells()) : nullptr;
    if (cell)
        OpenMallProduct(vqMallGoodsScreen::kGoodsMode, KeyOf(cell).first);
}

bool vqMallShoppingTrolleyScene::OnBack(int id, void*, void*, void*) {
    if (id == CLCButton::kEventClicked)
        CCDirector::sharedDirector()->popScene();
    return true;
}
