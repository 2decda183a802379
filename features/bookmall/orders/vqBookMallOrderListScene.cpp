/*
 * Shows a user's book orders under five state tabs and lets them be paid, cancelled, bought again,
 * tracked or confirmed. A tab stands for one or more order-centre states; each is requested for
 * the same page, and the replies become entries of m_orders plus a run of list cells tagged with
 * the entry's index. Taps and buttons bring that index back, so m_orders and the cells have to be
 * cleared together. A load number sent with each request lets late replies be dropped. The payment
 * and detail pages report through m_nStatus, and a change makes onEnter reload the list.
 */
#include "features/bookmall/orders/vqBookMallOrderListScene.h"

#include "app/public/vqAppEntry.h"
#include "base/vqClock.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/bookmall/detail/vqBookMallDetailScene2.h"
#include "features/bookmall/home/vqBookMallTabHost.h"
#include "features/bookmall/orders/vqBookMallLogisticsInfoScene.h"
#include "features/bookmall/orders/vqBookMallOrderActions.h"
#include "features/bookmall/orders/vqBookMallOrderCalls.h"
#include "features/bookmall/orders/vqBookMallOrderDetailScene.h"
#include "features/bookmall/records/vqBookMallTexts.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/base/CLCEmpty.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <cstdint>

using namespace cocos2d;

namespace {

constexpr int kOkAndCancel = 3;
constexpr int kPaymentClosesList = 1;
// A request's user data holds the load number from bit 16 up and the page in the low 16 bits: load
// 2, page 3 gives 131075, which splits back into 131075 >> 16 = 2 and 131075 & 65535 = 3.
constexpr int kLoadShift = 16;
constexpr int kPageMask = (1 << kLoadShift) - 1;
// Each name must exist in the layout, or bindLayout fails; addOrderCells and addActions look the
// kept controls up by these same names.
constexpr const char* kCellTemplates[] = {"Panel_order_number", "Panel_m2", "Panel_m5", "Panel_37", "Panel_fg"};
// Parts of the layout this list removes; unlike the templates above, a missing one is no error.
constexpr const char* kHiddenParts[] = {"Panel_address", "Panel_Purchase_quantity", "Panel_coupons", "Panel_price",
                                        "Panel_address_state", "Panel_order_information1", "Panel_order_information2",
                                        "Panel_order_price1", "Panel_share1", "Image_14", "Panel_14_j",
                                        "Panel_15_j", "Panel_m3", "Panel_share", "ListView_m1"};
const ccColor3B kSelected = ccc3(255, 77, 46);
const ccColor3B kUnselected = ccc3(102, 102, 102);

struct TabInfo {
    int id;
    const char* caption;
};
// Left to right on the bar. The id is the page state the tab stands for, with 0 for all, and
// serves both as the control's tag and as the key of StatesOf, so a new tab without a case there
// would request nothing.
constexpr TabInfo kTabs[] = {{0, "@bookmall_order_all"},
                             {1, "@bookmall_order_state_unpay"},
                             {6, "@bookmall_order_state_delivering"},
                             {3, "@order_state_finish"},
                             {4, "@order_state_cancel"}};

// What travels with a button: its action, side and order.
void* ActionData(int action, int side, size_t index) {
    // The side takes bits 0 and 1, the action bits 2 to 7, the index the rest. Action 6, side 2,
    // index 3 gives 768 + 24 + 2 = 794, and OnActionClicked reads back 794 & 3 = 2, (794 >> 2) &
    // 0x3F = 6 and 794 >> 8 = 3.
    return reinterpret_cast<void*>(static_cast<intptr_t>((index << 8) | (action << 2) | side));
}

// Takes page states, not order-centre states; 5 and 6, shipped and ready to be confirmed, share
// one caption.
const char* StateText(int state) {
    switch (state) {
    case 1:
        return "@bookmall_order_state_unpay";
    case 3:
        return "@order_state_finish";
    case 4:
        return "@order_state_cancel";
    case 5:
    case 6:
        return "@bookmall_order_state_delivering";
    default:
        return "";
    }
}

}  // namespace

// Page states and order-centre states are numbered differently: tab 3, finished, asks for 2, 6 and
// 9, so opening it sends three requests. An unknown tab gives an empty list, and loadTab then
// sends nothing.
std::vector<int> vqBookMallOrderListScene::StatesOf(int tab) {
    switch (tab) {
    case 0:
        return {0};
    case 1:
        return {1, 3, 5};
    case 6:
        return {7, 8};
    case 3:
        return {2, 6, 9};
    case 4:
        return {4, 10};
    default:
        return {};
    }
}

CCScene* vqBookMallOrderListScene::scene(int tab, vqBookMallTabHost* host) {
    vqBookMallOrderListScene* screen = create();
    if (screen == nullptr)
        return nullptr;
    // create() has already run init, so the tab and host can only be used from onEnter on, where
    // the first load starts.
    screen->m_nTab = tab;
    screen->m_pHost = host;
    if (host)
        ++host->pushedCount;
    return SceneHolding(screen);
}

// The host pointer is compared with the session's host before anything is read through it, so the
// order of the conditions matters.
vqBookMallOrderListScene::~vqBookMallOrderListScene() {
    // The page leaves whichever way it goes: its host counts it no more, when the host still is the session's.
    // A tab switch has counted it off already when it popped the list.
    if (m_pHost && m_pHost == vqBookMallTabHost::OfSession() && m_pHost->pushedCount > 0)
        --m_pHost->pushedCount;
    for (auto& [name, kept] : m_templates)
        CC_SAFE_RELEASE(kept);
}

bool vqBookMallOrderListScene::init() {
    pageAppId = kAppId;
    // The chain stops at the first failure; bindLayout reads rootControl, so it must come after
    // the layout is loaded.
    return CEasyScene::init() && LoadLayoutAsControls(kLayout) && bindLayout();
}

bool vqBookMallOrderListScene::bindLayout() {
    auto* root = static_cast<CLCBase*>(rootControl);
    auto* list = FindChildAs<CLCListView>(root, "ListView_11");
    auto* back = FindChildAs<CLCButton>(root, "Button_3");
    m_pTabBar = root->FindByName("Panel_top");
    // Panel_template is checked here because buildTabs uses it without a test of its own.
    if (!list || !list->listView || !back || !m_pTabBar || !m_pTabBar->FindByName("Panel_template"))
        return false;
    for (const char* name : kCellTemplates) {
        CLCBase* kept = CLCBase::TakeTemplate(root, name);
        // A missing template fails the whole page; the ones already stored are released by the
        // destructor.
        if (kept == nullptr)
            return false;
        m_templates.emplace_back(name, kept);
    }
    for (const char* name : kHiddenParts)
        if (CLCBase* part = root->FindByName(name))
            part->removeFromParent();
    if (CLCBase* bar = root->FindByName("Panel_buy"))
        bar->removeFromParent();
    m_pList = list->listView;
    m_pList->RemoveAllCells();
    list->event.SetHandler(this, event_selector(vqBookMallOrderListScene::onListEvent), nullptr);
    m_pList->EnableShowNext(true);
    back->event.SetHandler(this, event_selector(vqBookMallOrderListScene::OnBack), nullptr);
    m_pTabBar->setVisible(true);
    return true;
}

void vqBookMallOrderListScene::onEnter() {
    CEasyScene::onEnter();
    // onEnter runs again whenever a page above this one is popped, so the tabs and the first load
    // are guarded to happen once.
    if (!m_bEntered) {
        m_bEntered = true;
        SetChildText(static_cast<CLCBase*>(rootControl), "Label_6", GetRscString("@bookmall_my_order"));
        buildTabs();
        colourTabs();
        clearList();
        loadTab();
        return;
    }
    // Back from a payment that did not close the list: its order may have changed.
    if (m_nStatus != 0)
        reload();
    m_nStatus = 0;
}

void vqBookMallOrderListScene::buildTabs() {
    CLCBase* source = m_pTabBar->FindByName("Panel_template");
    const float width = source->getContentSize().width;
    for (size_t i = 0; i < std::size(kTabs); ++i) {
        // The layout's own panel becomes the first tab and the others are clones shifted by whole
        // widths: at width 150 the third tab is put at x = 300.
        CLCBase* tab = i == 0 ? source : CLCBase::Clone(source);
        if (tab == nullptr)
            continue;
        if (i > 0) {
            tab->setPositionX(width * static_cast<float>(i));
            m_pTabBar->addChild(tab);
        }
        tab->setTag(kTabs[i].id);
        SetChildText(tab, "Label_9", GetRscString(kTabs[i].caption));
        m_pTabBar->AddTouchNode(tab, this, touchnode_selector(vqBookMallOrderListScene::onTabClicked), false);
        m_tabs.push_back(tab);
    }
}

void vqBookMallOrderListScene::colourTabs() {
    for (CLCBase* tab : m_tabs) {
        const bool current = tab->getTag() == m_nTab;
        if (auto* caption = FindChildAs<CLCText>(tab, "Label_9"))
            caption->SetTextColor(current ? kSelected : kUnselected);
        if (CLCBase* line = tab->FindByName("Panel_10"))
            line->setVisible(current);
    }
}

void vqBookMallOrderListScene::chooseTab(int tab) {
    // A tap on the open tab keeps its loaded pages and sends nothing.
    if (tab == m_nTab)
        return;
    m_nTab = tab;
    colourTabs();
    reload();
}

void vqBookMallOrderListScene::clearList() {
    // Cells carry indexes into m_orders, so both are emptied in one go; a cell left behind would
    // act on another order.
    m_orders.clear();
    m_pList->RemoveAllCells();
    // The tab bar stands over the top of the list: the first row starts below it.
    if (CLCEmpty* room = CLCEmpty::create()) {
        room->Init(m_pTabBar->getContentSize().height, m_pList->getContentSize().width);
        m_pList->AddNode(room);
    }
}

void vqBookMallOrderListScene::reload() {
    clearList();
    // Page 0 means nothing is loaded yet. loadTab takes it as the sign to start a new load number,
    // which makes replies still on their way for the old contents stale.
    m_nPage = 0;
    m_nPageCount = 0;
    m_pList->EnableShowNext(true);
    loadTab();
}

void vqBookMallOrderListScene::loadTab() {
    // Later pages keep the number of the load they continue. m_nPage is not changed here, so all
    // states of the tab are asked for the same page.
    if (m_nPage == 0)
        ++m_nLoad;
    for (int state : StatesOf(m_nTab))
        requestOrderList(m_nPage + 1, state);
}

void vqBookMallOrderListScene::requestOrderList(int page, int state) {
    void* data = reinterpret_cast<void*>(static_cast<intptr_t>((m_nLoad << kLoadShift) | (page & kPageMask)));
    // The waiting box comes up for the first page only, and only when the call returns true;
    // further pages load without covering the list.
    if (vqBookMallOrderCalls::GetOrderList(page, state, vq_now(), this,
                                           httpresponse_selector(vqBookMallOrderListScene::onOrderList), data) &&
        page == 1)
        GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, ccc3(255, 255, 255), ccc3(0, 0, 0));
}

void vqBookMallOrderListScene::onOrderList(int status, vqHttpResponse* response, void* userData) {
    GetDialogServices().HideWaitingBox();
    const intptr_t data = reinterpret_cast<intptr_t>(userData);
    // A reply of a tab left or a list reloaded since would add orders of the wrong tab.
    if (static_cast<int>(data >> kLoadShift) != m_nLoad)
        return;
    const int page = static_cast<int>(data & kPageMask);
    std::string message;
    vqJson* reply = vqBookMallOrderCalls::ReadReply(status, response, &message);
    // m_nPage stays as it was, so when page 3 fails, the next show-next event asks for page 3
    // again.
    if (reply == nullptr) {
        failed(message, "@msg_mysetup_getorderlist_fail");
        return;
    }
    vqJson* v = reply->getObject("v", false);
    const int pages = v->getInt("v2", 0);
    if (pages < 1) {
        m_nPage = 0;
        m_nPageCount = 0;
        m_pList->EnableShowNext(false);
        return;
    }
    // The states of a tab answer separately and in any order; the maximum keeps a late reply for a
    // lower page from moving the position back.
    m_nPage = std::max(m_nPage, page);
    m_nPageCount = pages;
    // One reply adds at most four page sizes of entries, however long its array is; entries that
    // readListed turns down are left out.
    if (std::vector<vqJsonNode*>* items = v->getArray("v1"))
        for (size_t i = 0; i < items->size() && i < static_cast<size_t>(vqBookMallOrderCalls::kPageSize) * 4; ++i) {
            vqBookMallOrderInfo order;
            if (order.readListed((*items)[i] ? (*items)[i]->getObject() : nullptr))
                addOrder(order);
        }
    m_pList->Relayout(0);
    // With 3 pages, page 2 leaves the show-next signal on and page 3 turns it off.
    m_pList->EnableShowNext(m_nPage < m_nPageCount);
    // A later page must not pull the user away from the place they scrolled to.
    if (page == 1)
        m_pList->ScrollToBeginning(false);
}

void vqBookMallOrderListScene::failed(const std::string& message, const char* fallback) {
    // The text taken from the reply wins; the fallback key is used only when there is none.
    GetDialogServices().CloseCurrentPopup();
    GetDialogServices().ShowMsgBox(message.empty() ? fallback : message.c_str(), nullptr,
                                   kMsgBoxOk | kMsgBoxFailIcon, nullptr, nullptr);
}

void vqBookMallOrderListScene::addOrder(const vqBookMallOrderInfo& order) {
    // The same order can arrive twice, for instance when a new order pushes the others onto the
    // next page; the copy already shown stays.
    for (const vqBookMallOrderInfo& shown : m_orders)
        if (shown.master_no == order.master_no)
            return;
    // The order is stored first because its cells are tagged with its final position.
    m_orders.push_back(order);
    addOrderCells(m_orders.back(), m_orders.size() - 1);
}

// Adds a copy of a template to the end of the list. Without a template or a copy it returns null
// and adds nothing, so callers that fill the cell test the result first.
CLCBase* vqBookMallOrderListScene::cellOf(CLCBase* source, size_t index) {
    CLCBase* cell = source ? CLCBase::Clone(source) : nullptr;
    if (cell == nullptr)
        return nullptr;
    cell->setVisible(true);
    cell->setTag(static_cast<int>(index));
    m_pList->AddNode(cell);
    return cell;
}

// Cells are appended in reading order: number and state, the books, the total, the buttons and a
// closing panel. They share the order's index, and a tap on the number row or a book row opens
// that order.
void vqBookMallOrderListScene::addOrderCells(const vqBookMallOrderInfo& order, size_t index) {
    auto source = [this](const char* name) -> CLCBase* {
        for (auto& [kept, control] : m_templates)
            if (kept == name)
                return control;
        return nullptr;
    };
    if (CLCBase* head = cellOf(source("Panel_order_number"), index)) {
        std::string number;
        FormatRscString(&number, "@order_number", order.master_no.c_str());
        SetChildText(head, "Label_order_number", number);
        SetChildText(head, "Label_state", GetRscString(StateText(order.order_state)));
        head->AddTouchNode(head, this, touchnode_selector(vqBookMallOrderListScene::OnOrderTouch), false);
    }
    // Each book on a row of its own.
    for (const vqBookMallOrderItem& item : order.items)
        if (CLCBase* book = cellOf(source("Panel_m2"), index)) {
            // Without a picture the layout's cover stays.
            if (auto* cover = FindChildAs<CLCImage>(book, "Image_goods"); cover && !item.p_img.empty())
                cover->SetImageURL(item.p_img.c_str());
            SetChildText(book, "Label_59", item.name);
            std::string copies;
            FormatRscString(&copies, "@bookmall_book_count", item.num);
            SetChildText(book, "Label_60", copies);
            book->AddTouchNode(book, this, touchnode_selector(vqBookMallOrderListScene::OnOrderTouch), false);
        }
    if (CLCBase* total = cellOf(source("Panel_m5"), index)) {
        // The cast cuts off any fraction of the sum before it is formatted.
        SetChildText(total, "Label_33", vqBookMallPriceText(static_cast<int64_t>(order.trade_summary)));
        std::string lines;
        // Counts the titles, not the copies: two books with three copies each show 2 here, while
        // each book's own row shows 3.
        FormatRscString(&lines, "@bookmall_total_count", static_cast<int>(order.items.size()));
        SetChildText(total, "Label_30", lines);
    }
    addActions(order, index);
    cellOf(source("Panel_fg"), index);
}

void vqBookMallOrderListScene::addActions(const vqBookMallOrderInfo& order, size_t index) {
    CLCBase* source = nullptr;
    for (auto& [name, kept] : m_templates)
        if (name == "Panel_37")
            source = kept;
    CLCBase* actions = cellOf(source, index);
    if (actions == nullptr)
        return;
    CLCBase* left = actions->FindByName("CheckBox_cancel");
    CLCBase* right = actions->FindByName("CheckBox_pay");
    // Fits the two buttons to the state and returns the action code that onOrderAction later
    // branches on. Their visibility is read below, so this call has to come first.
    const int action = vqBookMallShowOrderActions(actions, order.order_state, m_pHost != nullptr);
    const std::pair<CLCBase*, int> sides[] = {{left, 1}, {right, 2}};
    for (const auto& [button, side] : sides)
        if (auto* box = dynamic_cast<CLCCheckButton*>(button))
            box->event.SetHandler(this, event_selector(vqBookMallOrderListScene::OnActionClicked),
                                  ActionData(action, side, index));
    // Nothing to do on this order: the row of buttons goes.
    if ((!left || !left->isVisible()) && (!right || !right->isVisible()))
        m_pList->RemoveNode(actions);
}

bool vqBookMallOrderListScene::OnActionClicked(int id, void*, void*, void* userData) {
    if (id != CLCCheckButton::kEventClicked)
        return true;
    // Undoes ActionData. The index is the highest part and needs no mask, while the action is
    // limited to six bits, 0 to 63.
    const intptr_t data = reinterpret_cast<intptr_t>(userData);
    onOrderAction(static_cast<int>((data >> 2) & 0x3F), static_cast<int>(data & 3), static_cast<size_t>(data >> 8));
    return true;
}

void vqBookMallOrderListScene::onOrderAction(int action, int side, size_t index) {
    if (index >= m_orders.size())
        return;
    const vqBookMallOrderInfo& order = m_orders[index];
    // The number is copied because the answer to a question box comes later, when m_orders may
    // have been reloaded and the index may mean another order.
    m_pendingOrder = order.master_no;
    if (action == kPayOrCancel && side == 1) {
        GetDialogServices().ShowMsgBox(GetMsgString("@msg_bookmall_is_cancel"), nullptr, kOkAndCancel, this,
                                       msgbox_selector(vqBookMallOrderListScene::OnCancelAnswer));
    } else if (action == kPayOrCancel) {
        // Cleared so that a value left by an earlier page cannot cause a reload; the payment page
        // gets the slot's address, and onEnter reads it on return.
        m_nStatus = 0;
        if (CCScene* payment = vqCreatePaymentScene(order.master_no.c_str(), &m_nStatus, kPaymentClosesList, false))
            CCDirector::sharedDirector()->pushScene(payment);
    } else if (action == kBuyFinished || action == kBuyCancelled) {
        // An order with one title opens that book's page, whatever the number of copies; several
        // titles lead to the home tab, which takes a host.
        if (order.items.size() == 1)
            vqAppEntryFactories::PushOrTell(vqBookMallDetailScene2::scene(order.items.front().pid),
                                            GetRscString("@bookmall_title"));
        else if (m_pHost)
            m_pHost->switchTo(vqBookMallTabHost::kHome);
    } else if (action == kTrackOrConfirm && side == 1) {
        vqAppEntryFactories::PushOrTell(vqBookMallLogisticsInfoScene::scene(order.master_no),
                                        GetRscString("@bookmall_order_find_logistics"));
    } else if (action == kTrackOrConfirm) {
        // Confirming, like cancelling, only asks here; the request itself is sent by the answer
        // handler.
        GetDialogServices().ShowMsgBox(GetMsgString("@msg_bookmall_is_delivery"), nullptr, kOkAndCancel, this,
                                       msgbox_selector(vqBookMallOrderListScene::OnConfirmAnswer));
    }
}

void vqBookMallOrderListScene::OnCancelAnswer(int, int buttonId, void*, void*) {
    if (buttonId != vqAnswers::kOk)
        return;
    // Set before the call, because OnChangeReply serves both cancelling and confirming and learns
    // from this field alone which message to fall back on.
    m_changeFallback = "@msg_mysetup_cancelorder_fail";
    if (vqBookMallOrderCalls::CancelOrder(m_pendingOrder, this,
                                          httpresponse_selector(vqBookMallOrderListScene::OnChangeReply)))
        GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, ccc3(255, 255, 255), ccc3(0, 0, 0));
}

// Works like the cancel answer, with its own request and fallback; any button other than OK leaves
// the order untouched.
void vqBookMallOrderListScene::OnConfirmAnswer(int, int buttonId, void*, void*) {
    if (buttonId != vqAnswers::kOk)
        return;
    m_changeFallback = "@msg_bookmall_update_order_fail";
    if (vqBookMallOrderCalls::ConfirmReceipt(m_pendingOrder, this,
                                             httpresponse_selector(vqBookMallOrderListScene::OnChangeReply)))
        GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, ccc3(255, 255, 255), ccc3(0, 0, 0));
}

void vqBookMallOrderListScene::OnChangeReply(int status, vqHttpResponse* response, void*) {
    GetDialogServices().HideWaitingBox();
    std::string message;
    vqJson* reply = vqBookMallOrderCalls::ReadReply(status, response, &message);
    // A readable reply whose v1 is 0 or absent counts as a failure too.
    if (reply == nullptr || reply->getObject("v", false)->getInt("v1", 0) == 0) {
        failed(message, m_changeFallback.c_str());
        return;
    }
    // The changed order may belong to another tab now, so the list is fetched again from page one
    // instead of patching its cells.
    reload();
}

bool vqBookMallOrderListScene::onListEvent(int id, void*, void*, void*) {
    // While m_nPage is 0 the first page has not arrived, and loadTab would start a new load and
    // make the pending replies stale. On the last page there is nothing further to ask for.
    if (id == CListView::kShowNext && m_nPage > 0 && m_nPage < m_nPageCount)
        loadTab();
    return true;
}

void vqBookMallOrderListScene::onTabClicked(CCNode* node, int phase) {
    if (phase == kTouchNodeTapped && node)
        chooseTab(node->getTag());
}

void vqBookMallOrderListScene::OnOrderTouch(CCNode* node, int phase) {
    if (phase != kTouchNodeTapped || node == nullptr)
        return;
    const size_t index = static_cast<size_t>(node->getTag());
    // A negative tag becomes a huge size_t in the cast and is turned away by this same test.
    if (index >= m_orders.size())
        return;
    // The detail tells through the slot what became of the order, and the list reloads on its return.
    m_nStatus = 0;
    vqAppEntryFactories::PushOrTell(vqBookMallOrderDetailScene::scene(m_orders[index].master_no, &m_nStatus, m_pHost),
                                    GetRscString("@bookmall_my_order"));
}

void vqBookMallOrderListScene::keyBackClicked() {
    // The back key and the layout's back button both end here.
    CCDirector::sharedDirector()->popScene();
}

bool vqBookMallOrderListScene::OnBack(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        keyBackClicked();
    return true;
}
