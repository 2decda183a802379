/*
 * Shows the shopping cart, on its own or as a tab of a host, and leads to the settlement. m_items
 * holds the books as last loaded, and cells and items find each other through the product id,
 * which is the cell's tag. Settling is a chain of replies: default address, then a fresh cart list
 * for the stock check, then perhaps a question, then the settlement screen. m_bSettling is set
 * during the requests of that chain and blocks a second start and changes of quantity. The same
 * list request loads the cart, told apart by the mode in its user data.
 */
#include "features/bookmall/cart/vqBookMallTrolleyScene.h"

#include "app/public/vqAppEntry.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/bookmall/address/vqBookMallAddAddressScene.h"
#include "features/bookmall/detail/vqBookMallDetailScene2.h"
#include "features/bookmall/home/vqBookMallTabHost.h"
#include "features/bookmall/records/vqBookMallTexts.h"
#include "features/bookmall/requests/vqBookMallRequests.h"
#include "features/bookmall/settlement/vqBookMallSettlementScene.h"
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
#include <cstdint>

using namespace cocos2d;

namespace {

constexpr int kOkAndCancel = 3;
constexpr int kSelectAllTag = 1;
constexpr int kSettleTag = 2;

// A step's book and direction travel with its request, never a control of the screen.
void* StepData(int productId, int increment) {
    // Packs both values into one pointer: the product id doubled, with the lowest bit set for a
    // step up. Product 57 becomes 115 for plus and 114 for minus. Ids have to be 0 or greater for
    // this to unpack correctly.
    return reinterpret_cast<void*>(static_cast<intptr_t>(productId) * 2 + (increment > 0 ? 1 : 0));
}
int StepProduct(void* data) {
    // The integer division drops the direction bit: 115 and 114 both give 57.
    return static_cast<int>(reinterpret_cast<intptr_t>(data) / 2);
}
int StepIncrement(void* data) {
    // An odd value means up, an even one down: 115 gives 1, 114 gives -1.
    return reinterpret_cast<intptr_t>(data) % 2 ? 1 : -1;
}

void Notice(const char* key) {
    GetDialogServices().ShowMessageBox(GetMsgString(key), {{"@btntxt_ok", vqAnswers::kOk}});
}

// A stepper box shows whether it may be pressed; a press on an unchecked one does nothing.
void SetBox(CLCCheckButton* box, bool on) {
    // Callers pass the result of a search straight in, so a layout without the box ends here.
    if (box == nullptr)
        return;
    box->SetChecked(on);
    box->UpdateState();
}

}  // namespace

CCScene* vqBookMallTrolleyScene::scene() {
    return sceneForTab(nullptr);
}

CCScene* vqBookMallTrolleyScene::sceneForTab(vqBookMallTabHost* host) {
    auto* screen = new vqBookMallTrolleyScene();
    // The host is stored before init() runs, which is why the object is made by hand here and not
    // through a create function.
    screen->m_pHost = host;
    if (!screen->init()) {
        // The object has not been given to the autorelease pool yet, so it is deleted directly.
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return SceneHolding(screen);
}

bool vqBookMallTrolleyScene::init() {
    pageAppId = kAppId;
    return CEasyScene::init() && LoadLayoutAsControls(kLayout) && bindLayout();
}

bool vqBookMallTrolleyScene::bindLayout() {
    auto* root = static_cast<CLCBase*>(rootControl);
    auto* list = FindChildAs<CLCListView>(root, "lb");
    // This cell is the pattern that addCartCell() clones. It is taken out of the layout before the
    // list is cleared below, and released in the destructor.
    m_pCell = CLCBase::TakeOut(root->FindByName("Panel_30"));
    m_pEmpty = root->FindByName("kong");
    m_pBar = root->FindByName("Panel_69_0");
    m_pSelectAll = m_pBar ? FindChildAs<CLCCheckButton>(m_pBar, "CheckBox_56") : nullptr;
    auto* back = FindChildAs<CLCButton>(root, "Button_3");
    if (!list || !list->listView || !m_pCell || !m_pEmpty || !m_pBar || !m_pSelectAll || !back)
        return false;
    m_pList = list->listView;
    m_pList->RemoveAllCells();
    back->event.SetHandler(this, event_selector(vqBookMallTrolleyScene::OnBack), nullptr);
    // This button is optional, unlike the controls tested above, without which the screen does not
    // open.
    if (auto* shopping = FindChildAs<CLCButton>(m_pEmpty, "Button_90"))
        shopping->event.SetHandler(this, event_selector(vqBookMallTrolleyScene::OnGoShopping), nullptr);
    // The box's state is worked out by showSelection() from the items, so a tap must not change it
    // by itself.
    m_pSelectAll->manualCheck = true;
    const std::pair<const char*, int> areas[] = {{"Panel_19", kSelectAllTag}, {"Panel_58", kSettleTag}};
    // The tags let OnBarTouch() tell the two areas apart; an area that the layout lacks is left
    // out.
    for (const auto& [name, tag] : areas)
        if (CLCBase* area = m_pBar->FindByName(name)) {
            area->setTag(tag);
            m_pBar->AddTouchNode(area, this, touchnode_selector(vqBookMallTrolleyScene::OnBarTouch), false);
        }
    if (!bindEditMode())
        return false;
    for (const char* hidden : {"Panel_39", "Panel_108"})
        if (CLCBase* part = root->FindByName(hidden))
            part->setVisible(false);
    // Hidden until a reply has shown whether the cart is empty.
    m_pEmpty->setVisible(false);
    return true;
}

vqBookMallTrolleyScene::~vqBookMallTrolleyScene() {
    CC_SAFE_RELEASE(m_pCell);
    CC_SAFE_RELEASE(m_pEditBar);
}

void vqBookMallTrolleyScene::onEnter() {
    // Registering with the host and arranging the bars are done once, although onEnter() runs
    // again after each screen opened from here.
    const bool first = !m_bEntered;
    m_bEntered = true;
    if (first && m_pHost)
        m_pHost->setTab(vqBookMallTabHost::kCart, dynamic_cast<CCScene*>(getParent()));
    CEasyScene::onEnter();
    if (first)
        placeBars();
    // m_items and its selection are kept on this path, because the stock check compares them with
    // the fresh list. Loading the cart anew would select everything on sale again.
    if (m_bBackFromAddress) {
        // The address the settlement needs is there now: the stock check goes on without another tap.
        m_bBackFromAddress = false;
        // Set by hand, as this path skips the address request that sets it otherwise.
        m_bSettling = true;
        requestCartList(kStockCheck);
        return;
    }
    // Back from a book or the settlement the cart starts over: the server's cart may have changed.
    if (m_bEditing)
        leaveEdit();
    m_items.clear();
    m_pList->RemoveAllCells();
    // Unlocks the settle button, which a chain begun before leaving the screen may have locked.
    m_bSettling = false;
    requestCartList(kLoad);
}

void vqBookMallTrolleyScene::placeBars() {
    auto* root = static_cast<CLCBase*>(rootControl);
    CLCBase* tabBar = root->FindByName("Image_47");
    // Without a host there are no tabs to switch to, so the tab bar is removed from the layout
    // altogether.
    if (m_pHost)
        vqBookMallTabHost::BindTabBar(tabBar, vqBookMallTabHost::kCart, this,
                                      event_selector(vqBookMallTrolleyScene::OnTabClicked));
    else if (tabBar)
        tabBar->removeFromParent();
    // The button leads to the host's home tab, so it is shown just when there is a host.
    if (CLCBase* shopping = m_pEmpty->FindByName("Button_90"))
        shopping->setVisible(m_pHost != nullptr);
    // Without the tab bar the bottom bar takes its place.
    if (m_pHost == nullptr)
        m_pBar->setPositionY(0);
}

void vqBookMallTrolleyScene::keyBackClicked() {
    // In edit mode the first back ends editing, and the next one closes the screen.
    if (m_bEditing) {
        leaveEdit();
        return;
    }
    CCDirector::sharedDirector()->popScene();
    if (m_pHost)
        m_pHost->releaseAll();
    m_pHost = nullptr;
}

void vqBookMallTrolleyScene::requestCartList(int mode) {
    // Asks for the first page alone, so a cart shows at most kPageSize books. The mode travels
    // with the request, since a load and a stock check share one reply handler.
    vqBookMallRequests::Get(
        vqBookMallRequests::MallPath("ShoppingCart/GetUserShoppingCart?" + vqBookMallRequests::Query("pageSize", kPageSize) +
                                     "&pageIndex=1"),
        this, httpresponse_selector(vqBookMallTrolleyScene::OnCartListReply),
        reinterpret_cast<void*>(static_cast<intptr_t>(mode)));
}

void vqBookMallTrolleyScene::OnCartListReply(int status, vqHttpResponse* response, void* userData) {
    const int mode = static_cast<int>(reinterpret_cast<intptr_t>(userData));
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr);
    if (mode == kStockCheck) {
        // Cleared before looking at the result, so that a failed stock check does not leave the
        // settle button locked. The list on the screen is not rebuilt in this mode, which keeps
        // the user's selection.
        m_bSettling = false;
        if (reply)
            checkStock(reply);
        return;
    }
    if (reply == nullptr)
        return;
    std::vector<vqJsonNode*>* data = reply->getArray("data");
    // A reply without a data array means an empty cart: the notice appears and the bottom bar
    // goes.
    m_pEmpty->setVisible(data == nullptr);
    m_pBar->setVisible(data != nullptr);
    if (data == nullptr)
        return;
    m_items.clear();
    m_pList->RemoveAllCells();
    for (vqJsonNode* node : *data) {
        vqBookMallCartItem item;
        // The size is tested first, so nothing more is parsed once the page is full. An entry that
        // is no object reaches parse() as null and is left out if that returns false.
        if (m_items.size() < static_cast<size_t>(kPageSize) && item.parse(node ? node->getObject() : nullptr))
            m_items.push_back(item);
    }
    showItems();
}

void vqBookMallTrolleyScene::showItems() {
    for (vqBookMallCartItem& item : m_items) {
        // Set before the cells are made; showSelection() below then carries the selection over to
        // their boxes.
        item.selected = item.IsOnSale();
        addCartCell(item);
    }
    m_pList->Relayout(0);
    m_pList->ScrollToBeginning(false);
    // Everything on sale starts selected, and the caption says how many, 0 too.
    showSelection(true);
}

void vqBookMallTrolleyScene::addCartCell(const vqBookMallCartItem& item) {
    CLCBase* cell = CLCBase::Clone(m_pCell);
    if (cell == nullptr)
        return;
    cell->setVisible(true);
    // cellOf() finds the cell through this tag.
    cell->setTag(item.Id);
    if (auto* cover = FindChildAs<CLCImage>(cell, "Image_31"))
        cover->SetImageURL(item.ShownPicUrl().c_str());
    SetChildText(cell, "Label_34_0", item.ProductName);
    SetChildText(cell, "Label_34", vqBookMallPriceText(item.RealPrice));
    for (const char* part : {"Image_31", "Label_34_0", "Label_34"})
        if (CLCBase* node = cell->FindByName(part)) {
            // Cover, name and price each carry the product id too, because OnCellTouch() is given
            // the touched part and not the cell.
            node->setTag(item.Id);
            cell->AddTouchNode(node, this, touchnode_selector(vqBookMallTrolleyScene::OnCellTouch), false);
        }
    auto* box = FindChildAs<CLCCheckButton>(cell, "CheckBox_56_0");
    if (box) {
        box->manualCheck = true;
        box->event.SetHandler(this, event_selector(vqBookMallTrolleyScene::OnItemCheck),
                              reinterpret_cast<void*>(static_cast<intptr_t>(item.Id)));
    }
    CLCBase* stepper = cell->FindByName("Panel_104");
    // A book no longer on sale keeps its cell but loses its check box and stepper, and shows the
    // panel for ended sales instead.
    const bool onSale = item.IsOnSale();
    if (CLCBase* ended = cell->FindByName("Panel_68"))
        ended->setVisible(!onSale);
    if (box)
        box->setVisible(onSale);
    if (stepper)
        stepper->setVisible(onSale);
    if (onSale && stepper) {
        SetChildText(stepper, "Label_65", std::to_string(item.CountInCart));
        // Decides from the count and the purchase limit which of the two buttons may be pressed at
        // first; after a step AfterStep() takes over.
        const vqBookMallCart::Stepper steps = vqBookMallCart::NewCellStepper(item.CountInCart, item.LimitBuyNumber);
        const std::pair<const char*, int> buttons[] = {{"CheckBox_53", -1}, {"CheckBox_54", 1}};
        for (const auto& [name, increment] : buttons)
            if (auto* button = FindChildAs<CLCCheckButton>(stepper, name)) {
                button->manualCheck = true;
                SetBox(button, increment < 0 ? steps.minus : steps.plus);
                // Both buttons share one handler, which unpacks the book and the direction from
                // this value.
                button->event.SetHandler(this, event_selector(vqBookMallTrolleyScene::OnStepper),
                                         StepData(item.Id, increment));
            }
    }
    m_pList->AddNode(cell);
}

CLCBase* vqBookMallTrolleyScene::cellOf(int productId) const {
    // Cells are searched by tag rather than by position, so a book whose cell could not be cloned
    // does not shift the others. The result is null for such a book.
    for (int i = 0; i < m_pList->GetCellCount(); ++i)
        if (CLCBase* cell = CLCBase::AsControl(m_pList->GetNodeAt(i)); cell && cell->getTag() == productId)
            return cell;
    return nullptr;
}

vqBookMallCartItem* vqBookMallTrolleyScene::itemOf(int productId) {
    auto found = std::find_if(m_items.begin(), m_items.end(),
                              [&](const vqBookMallCartItem& item) { return item.Id == productId; });
    // Points into m_items, so it is valid until the vector is next changed; do not keep it across
    // a request.
    return found != m_items.end() ? &*found : nullptr;
}

void vqBookMallTrolleyScene::showSelection(bool countAlways) {
    // Brings the boxes, the select-all box, the count and the sum in line with m_items, so call it
    // after each change of a selection or a quantity.
    size_t selected = 0;
    bool every = true;
    for (const vqBookMallCartItem& item : m_items) {
        selected += item.selected ? 1 : 0;
        // Books no longer on sale do not stand in the way of select-all. With three books, two of
        // them on sale and selected, every stays true and the caption ends in "(2)". An empty cart
        // leaves it true as well.
        every = every && (item.selected || !item.IsOnSale());
        if (auto* box = FindChildAs<CLCCheckButton>(cellOf(item.Id), "CheckBox_56_0")) {
            box->SetChecked(item.selected);
            box->UpdateState();
        }
    }
    m_pSelectAll->SetChecked(every);
    m_pSelectAll->UpdateState();
    std::string caption = GetRscString("@order_goto_input_address");
    // With nothing selected the caption has no number, except right after loading, when
    // countAlways adds "(0)".
    if (selected > 0 || countAlways)
        caption += "(" + std::to_string(selected) + ")";
    SetChildText(m_pBar, "Label_59", caption);
    SetChildText(m_pBar, "Label_60", vqBookMallPriceText(vqBookMallCart::Total(m_items, 0, 0)));
    SetChildText(m_pBar, "Label_60_0_1", vqBookMallPriceText(0));
}

bool vqBookMallTrolleyScene::OnItemCheck(int id, void*, void*, void* userData) {
    if (id != CLCCheckButton::kEventClicked)
        return true;
    const int productId = static_cast<int>(reinterpret_cast<intptr_t>(userData));
    vqBookMallCartItem* item = itemOf(productId);
    if (item == nullptr)
        return true;
    // In edit mode the same box marks a book for removal and leaves the selection for buying
    // alone.
    if (m_bEditing) {
        toggleForRemoval(productId);
        return true;
    }
    // Selects an unselected book and the other way round; one that is not on sale ends up
    // unselected in either case.
    item->selected = !item->selected && item->IsOnSale();
    showSelection();
    return true;
}

void vqBookMallTrolleyScene::OnBarTouch(CCNode* node, int phase) {
    if (phase != kTouchNodeTapped || node == nullptr)
        return;
    if (node->getTag() == kSelectAllTag) {
        // Taken from the box's present state, which showSelection() keeps: if all are selected the
        // tap clears them, otherwise it selects everything on sale.
        const bool all = !m_pSelectAll->checked;
        for (vqBookMallCartItem& item : m_items)
            item.selected = all && item.IsOnSale();
        showSelection();
        return;
    }
    // A chain of requests is already running; a second tap would open the settlement twice.
    if (m_bSettling)
        return;
    if (std::none_of(m_items.begin(), m_items.end(), [](const vqBookMallCartItem& item) { return item.selected; })) {
        Notice("@msg_bookmall_select_book_tobuy");
        return;
    }
    // Takes the result of Get(), so the button is not locked if that returns false. Once set, the
    // flag stays on through the address reply until the stock reply arrives or a step fails.
    m_bSettling = vqBookMallRequests::Get(vqBookMallRequests::MallPath("GetDefaultUserAddress"), this,
                                          httpresponse_selector(vqBookMallTrolleyScene::OnDefaultAddressReply));
}

bool vqBookMallTrolleyScene::OnStepper(int id, void*, void*, void* userData) {
    // Quantities must not move while the stock check is comparing them, nor while the boxes are
    // used for removal.
    if (id != CLCCheckButton::kEventClicked || m_bSettling || m_bEditing || itemOf(StepProduct(userData)) == nullptr)
        return true;
    CLCBase* cell = cellOf(StepProduct(userData));
    CLCBase* stepper = cell ? cell->FindByName("Panel_104") : nullptr;
    auto* pressed = FindChildAs<CLCCheckButton>(stepper, StepIncrement(userData) > 0 ? "CheckBox_54" : "CheckBox_53");
    // An unchecked button marks a step that is not allowed, so no request is sent for it.
    if (pressed == nullptr || !pressed->checked)
        return true;
    // The count on the screen waits for the reply. The packed value goes along as user data, so
    // the reply knows its book even if other steps were sent meanwhile.
    vqBookMallRequests::Get(vqBookMallRequests::MallPath(
                                "ShoppingCart/UpdateShoppingCart?" + vqBookMallRequests::Query("productId", StepProduct(userData)) +
                                "&" + vqBookMallRequests::Query("increment", StepIncrement(userData))),
                            this, httpresponse_selector(vqBookMallTrolleyScene::OnQuantityReply), userData);
    return true;
}

void vqBookMallTrolleyScene::OnQuantityReply(int status, vqHttpResponse* response, void* userData) {
    if (CheckHttpResult(status, response, 0, nullptr, nullptr) == nullptr)
        return;
    // The book may have left the list while the request was on its way.
    vqBookMallCartItem* item = itemOf(StepProduct(userData));
    CLCBase* cell = item ? cellOf(item->Id) : nullptr;
    CLCBase* stepper = cell ? cell->FindByName("Panel_104") : nullptr;
    if (stepper == nullptr)
        return;
    const int increment = StepIncrement(userData);
    // The count does not go below 1: a step down from 3 gives 2, one from 1 gives 1 again.
    item->CountInCart = std::max(1, item->CountInCart + increment);
    SetChildText(stepper, "Label_65", std::to_string(item->CountInCart));
    // The new count, the limit and the direction of the step decide which buttons can be pressed
    // next.
    const vqBookMallCart::Stepper steps = vqBookMallCart::AfterStep(item->CountInCart, item->LimitBuyNumber, increment);
    SetBox(FindChildAs<CLCCheckButton>(stepper, "CheckBox_53"), steps.minus);
    SetBox(FindChildAs<CLCCheckButton>(stepper, "CheckBox_54"), steps.plus);
    // The sum depends on the quantity, so it is worked out again even though the selection is
    // unchanged.
    showSelection();
}

void vqBookMallTrolleyScene::OnDefaultAddressReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr);
    // Each way out of the chain has to clear m_bSettling; otherwise the settle button would stay
    // dead until the next enter.
    if (reply == nullptr) {
        m_bSettling = false;
        return;
    }
    // The request succeeded but there is no default address: the user is asked whether to add one.
    if (reply->getObject("data", false) == nullptr) {
        m_bSettling = false;
        GetDialogServices().ShowMsgBox(GetMsgString("@msg_bookmall_no_address"), nullptr, kOkAndCancel, this,
                                       msgbox_selector(vqBookMallTrolleyScene::OnNoAddressAnswer));
        return;
    }
    // The address exists, so the chain goes on with a fresh cart list; m_bSettling stays set.
    requestCartList(kStockCheck);
}

void vqBookMallTrolleyScene::OnNoAddressAnswer(int, int buttonId, void*, void*) {
    if (buttonId != vqAnswers::kOk)
        return;
    // If the user leaves the editor without saving, OnAddressAdded() is not called and onEnter()
    // loads the cart as usual.
    vqAppEntryFactories::PushOrTell(
        vqBookMallAddAddressScene::scene(vqBookMallAddAddressScene::kAdd, this,
                                         bookmall_address_selector(vqBookMallTrolleyScene::OnAddressAdded), nullptr),
        GetRscString("@bookmall_title"));
}

void vqBookMallTrolleyScene::OnAddressAdded(int, int, int, int) {
    // Just notes the fact. This runs before the cart is entered again, and onEnter() then resumes
    // with the stock check.
    m_bBackFromAddress = true;
}

void vqBookMallTrolleyScene::checkStock(vqJson* reply) {
    // Runs parallel to m_items, one stock figure for each. The start value 0 stands for a book
    // that is missing from the fresh list, so it counts as having no stock.
    m_freshStock.assign(m_items.size(), 0);
    if (std::vector<vqJsonNode*>* data = reply->getArray("data"))
        for (vqJsonNode* node : *data) {
            vqBookMallCartItem fresh;
            if (!fresh.parse(node ? node->getObject() : nullptr))
                continue;
            // Matched by product id, since the fresh list may have another order or length than
            // m_items.
            for (size_t i = 0; i < m_items.size(); ++i)
                if (m_items[i].Id == fresh.Id)
                    m_freshStock[i] = fresh.Stock;
        }
    const vqBookMallCart::StockCheck check = vqBookMallCart::CheckStock(m_items, m_freshStock);
    // Sold out ends the chain with a notice. A negative shortStock means that nothing is short;
    // any other value goes into the question whether to continue.
    if (check.soldOut) {
        Notice("@msg_bookmall_sold_out");
        return;
    }
    if (check.shortStock < 0) {
        openSettlement();
        return;
    }
    std::string text;
    FormatMsgString(&text, "@msg_bookmall_unenough_stock", check.shortStock);
    GetDialogServices().ShowMsgBox(text.c_str(), nullptr, kOkAndCancel, this,
                                   msgbox_selector(vqBookMallTrolleyScene::OnShortStockAnswer));
}

void vqBookMallTrolleyScene::OnShortStockAnswer(int, int buttonId, void*, void*) {
    // The user may go on in spite of the short stock; any other answer stays in the cart with the
    // selection as it was.
    if (buttonId == vqAnswers::kOk)
        openSettlement();
}

void vqBookMallTrolleyScene::openSettlement() {
    std::vector<vqBookMallOrderPair> chosen;
    // Passes on the product id and count of each selected book, with the counts as this screen
    // shows them.
    for (const vqBookMallCartItem& item : m_items)
        if (item.selected)
            chosen.emplace_back(item.Id, item.CountInCart);
    vqAppEntryFactories::PushOrTell(vqBookMallSettlementScene::scene(chosen, 0), GetRscString("@bookmall_title"));
}

bool vqBookMallTrolleyScene::OnBack(int id, void*, void*, void*) {
    if (id == CLCButton::kEventClicked)
        keyBackClicked();
    return true;
}

bool vqBookMallTrolleyScene::OnGoShopping(int id, void*, void*, void*) {
    // Has no effect without a host, as there is no home tab to go to.
    if (id == CLCButton::kEventClicked && m_pHost)
        m_pHost->switchTo(vqBookMallTabHost::kHome);
    return true;
}

bool vqBookMallTrolleyScene::OnTabClicked(int id, void*, void*, void* userData) {
    if (id == CLCCheckButton::kEventClicked && m_pHost)
        m_pHost->switchTo(static_cast<int>(reinterpret_cast<intptr_t>(userData)));
    return true;
}

void vqBookMallTrolleyScene::OnCellTouch(CCNode* node, int phase) {
    // The tag is the product id that addCartCell() put on the touched part.
    if (phase == kTouchNodeTapped && node)
        vqAppEntryFactories::PushOrTell(vqBookMallDetailScene2::scene(node->getTag()), GetRscString("@bookmall_title"));
}
