/*
 * Shows one order as a list of cells cloned from templates that are taken out of the layout once,
 * at init. The first onEnter asks for the order; OnOrder reads the reply, fixes the payment
 * deadline and builds the page, then asks for the payment record when the state is a paid one. An
 * unpaid order runs a one-second countdown that ends in a message and leaves the page. Buttons
 * lead through onOrderAction to other scenes or to a question whose answer sends a change, and
 * OnChangeReply reports the result to the opener through the status slot.
 */
#include "features/bookmall/orders/vqBookMallOrderDetailScene.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppEntry.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqAppSettings.h"
#include "base/vqClock.h"
#include "base/vqDateTime.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/bookmall/common/vqBookMallShareLink.h"
#include "features/bookmall/detail/vqBookMallDetailScene2.h"
#include "features/bookmall/home/vqBookMallTabHost.h"
#include "features/bookmall/orders/vqBookMallLogisticsInfoScene.h"
#include "features/bookmall/orders/vqBookMallOrderActions.h"
#include "features/bookmall/orders/vqBookMallOrderCalls.h"
#include "features/bookmall/records/vqBookMallTexts.h"
#include "features/bookmall/share/vqBookMallQRScene.h"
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

#include <algorithm>
#include <cmath>
#include <cstdint>

using namespace cocos2d;

namespace {

constexpr int kOkAndCancel = 3;
constexpr int kPaymentClosesDetail = 1;
// These three values go into the opener's status slot: 1 just before payment opens, 2 after a
// confirmed receipt, 4 after a successful cancellation.
constexpr int kCancelledSlot = 4;
constexpr int kReceivedSlot = 2;
constexpr int kPayingSlot = 1;
// Each of these must exist in the layout, or bindLayout fails and no scene is created. The names
// in kHiddenParts may be missing.
constexpr const char* kTemplates[] = {"Panel_address_state", "Panel_address", "Panel_fg", "Panel_m2",
                                      "Panel_order_information1", "Panel_order_information2", "Panel_price",
                                      "Panel_m5", "Panel_37", "Image_14"};
constexpr const char* kHiddenParts[] = {"Panel_order_number", "Panel_m3", "Panel_Purchase_quantity", "Panel_coupons",
                                        "Panel_share", "Panel_order_price1", "ListView_m1", "Panel_share1",
                                        "Panel_14_j", "Panel_15_j"};

vqBookMallOrderDetailScene::Clock g_clock = nullptr;

double Now() {
    return g_clock ? g_clock() : vq_now_seconds();
}

std::string Formatted(const char* key, const std::string& value) {
    std::string text;
    FormatRscString(&text, key, value.c_str());
    return text;
}

std::string DateTimeText(int64_t time) {
    char text[kVqDateTextSize] = "";
    vq_format_date_time(text, &time, true);
    return text;
}

// Packs the action and the side into the handler's user data, so one handler serves both buttons.
// Action 6 on side 1 becomes 6 * 4 + 1 = 25, and OnActionClicked gets back 25 >> 2 = 6 and 25 & 3
// = 1. The side has two bits and must stay below 4.
void* SideData(int action, int side) {
    return reinterpret_cast<void*>(static_cast<intptr_t>((action << 2) | side));
}

}  // namespace

void vqBookMallOrderDetailScene::SetClock(Clock clock) {
    g_clock = clock;
}

// The order number is set after create(), so init() runs without it and the request has to wait
// for onEnter. The slot is kept as a bare pointer and must outlive the page. The host is counted
// up here, once the screen exists, and counted down in the destructor.
CCScene* vqBookMallOrderDetailScene::scene(const std::string& orderNo, int* statusSlot, vqBookMallTabHost* host) {
    vqBookMallOrderDetailScene* screen = create();
    if (screen == nullptr)
        return nullptr;
    screen->m_order.master_no = orderNo;
    screen->m_pStatusSlot = statusSlot;
    screen->m_pHost = host;
    if (host)
        ++host->pushedCount;
    return SceneHolding(screen);
}

vqBookMallOrderDetailScene::~vqBookMallOrderDetailScene() {
    // Whichever way the page leaves, its host counts it no more; a tab switch has counted it off already.
    if (m_pHost && m_pHost == vqBookMallTabHost::OfSession() && m_pHost->pushedCount > 0)
        --m_pHost->pushedCount;
    // Gives back the references kept since bindLayout; the clones in the list are separate
    // objects.
    for (auto& [name, kept] : m_templates)
        CC_SAFE_RELEASE(kept);
}

// The steps stop at the first failure, and create() then returns null, so scene() gives null as
// well.
bool vqBookMallOrderDetailScene::init() {
    pageAppId = kAppId;
    return CEasyScene::init() && LoadLayoutAsControls(kLayout) && bindLayout();
}

bool vqBookMallOrderDetailScene::bindLayout() {
    auto* root = static_cast<CLCBase*>(rootControl);
    auto* list = FindChildAs<CLCListView>(root, "ListView_11");
    auto* back = FindChildAs<CLCButton>(root, "Button_3");
    if (!list || !list->listView || !back)
        return false;
    // Templates are looked up by name under the root, so they are taken before parts are removed
    // and the list is emptied.
    for (const char* name : kTemplates) {
        CLCBase* kept = CLCBase::TakeTemplate(root, name);
        if (kept == nullptr)
            return false;
        // Stored as soon as it is taken, so the destructor also releases the earlier ones when a
        // later template is missing.
        m_templates.emplace_back(name, kept);
    }
    for (const char* name : kHiddenParts)
        if (CLCBase* part = root->FindByName(name))
            part->removeFromParent();
    for (const char* name : {"Panel_top", "Panel_buy"})
        if (CLCBase* part = root->FindByName(name))
            part->setVisible(false);
    m_pList = list->listView;
    m_pList->RemoveAllCells();
    back->event.SetHandler(this, event_selector(vqBookMallOrderDetailScene::OnBack), nullptr);
    return true;
}

// Also runs when a scene pushed on top, such as payment or logistics, is popped. The countdown is
// then brought up to date at once instead of at the next tick, and m_bEntered keeps the order from
// being requested again.
void vqBookMallOrderDetailScene::onEnter() {
    CEasyScene::onEnter();
    if (m_bCounting)
        updateSecondsLeft();
    if (m_bEntered)
        return;
    m_bEntered = true;
    SetChildText(static_cast<CLCBase*>(rootControl), "Label_6", GetRscString("@bookmall_order_detail"));
    if (!m_order.master_no.empty() &&
        vqBookMallOrderCalls::GetOrder(m_order.master_no, this,
                                       httpresponse_selector(vqBookMallOrderDetailScene::OnOrder)))
        GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, ccc3(255, 255, 255), ccc3(0, 0, 0));
}

void vqBookMallOrderDetailScene::OnOrder(int status, vqHttpResponse* response, void*) {
    GetDialogServices().HideWaitingBox();
    vqJson* reply = vqBookMallOrderCalls::ReadReply(status, response);
    vqJson* order = reply ? reply->getObject("v", false)->getObject("v1", false) : nullptr;
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    // Read into a fresh object, because readDetail appends items and may stop halfway. On failure
    // m_order stays as it was.
    vqBookMallOrderInfo read;
    if (!read.readDetail(order, m_order.master_no, user ? user->m_strLoginName : std::string())) {
        GetDialogServices().ShowMsgBox("@vorin_getorderinfo_fail", nullptr, kMsgBoxOk | kMsgBoxFailIcon,
                                       this, msgbox_selector(vqBookMallOrderDetailScene::OnLeaveAnswer));
        return;
    }
    m_order = read;
    m_fReplyAt = Now();
    // Both times come from the reply, so a wrong device clock does not shift the deadline. An
    // order created at 1000 and answered at 4600 has 1000 - 4600 + 86400 = 82800 seconds left,
    // which is 23 hours.
    m_nLeftAtReply = m_order.create_time - m_order.now_time + kPayWindow;
    buildPage();
    const int state = m_order.order_state;
    // Asked after buildPage, since OnPayList writes into labels that addOrderCell has just looked
    // up.
    if ((state == 3 || state == 5 || state == 6) &&
        vqBookMallOrderCalls::GetPayList(m_order.master_no, this,
                                         httpresponse_selector(vqBookMallOrderDetailScene::OnPayList)))
        GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, ccc3(255, 255, 255), ccc3(0, 0, 0));
}

// Appends a visible clone at the end of the list, so the order of calls is the order on the page.
// Gives null for an unknown name or a failed clone, and callers then go on without that cell.
CLCBase* vqBookMallOrderDetailScene::addCell(const char* templateName) {
    for (auto& [name, kept] : m_templates)
        if (name == templateName) {
            CLCBase* cell = CLCBase::Clone(kept);
            if (cell == nullptr)
                return nullptr;
            cell->setVisible(true);
            m_pList->AddNode(cell);
            return cell;
        }
    return nullptr;
}

void vqBookMallOrderDetailScene::buildPage() {
    m_pList->RemoveAllCells();
    const int state = m_order.order_state;
    // Any other state, such as a raw code that readDetail could not map, gets just the books, the
    // prices and the share entry.
    const bool withHead = state == 1 || state == 3 || state == 4 || state == 5 || state == 6;
    if (withHead) {
        // When the time to pay is already over, the page stays empty behind the message, and its
        // OK answer leaves.
        if (!addStateCell())
            return;
        addAddressCell();
        addCell("Panel_fg");
        addOrderCell();
        addCell("Panel_fg");
    }
    addBookCells();
    addCell("Panel_fg");
    addPriceCells();
    addActionCell();
    addCell("Panel_fg");
    addShareCell();
    m_pList->Relayout(0);
    m_pList->ScrollToBeginning(false);
}

// Returns false in one case, an unpaid order whose time is up. A missing cell still gives true, so
// the rest of the page is built.
bool vqBookMallOrderDetailScene::addStateCell() {
    const int state = m_order.order_state;
    if (state == 1) {
        // Clamped before the cast, so a huge difference between the server's times cannot wrap to
        // another sign.
        m_nSecondsLeft = static_cast<int>(std::max<int64_t>(INT32_MIN, std::min<int64_t>(INT32_MAX, m_nLeftAtReply)));
        // Zero already counts as over when the page is built, whereas a running countdown still
        // shows zero and ends at -1.
        if (m_nSecondsLeft <= 0) {
            expire();
            return false;
        }
    }
    CLCBase* cell = addCell("Panel_address_state");
    if (cell == nullptr)
        return true;
    // States 5 and 6 share the delivering caption; the buttons of the action cell are chosen by
    // state separately.
    const char* caption = state == 1   ? "@bookmall_order_state_unpay"
                          : state == 4 ? "@order_state_cancel"
                          : state == 3 ? "@order_state_finish"
                                       : "@bookmall_order_state_delivering";
    SetChildText(cell, "Label_address_state", GetRscString(caption));
    m_pTimeLabel = FindChildAs<CLCText>(cell, "Label_time");
    if (m_pTimeLabel && state != 1 && state != 4)
        m_pTimeLabel->setVisible(false);
    SetChildText(cell, "Label_time", "");
    if (state == 1) {
        showTimeLeft();
        m_bCounting = true;
        schedule(schedule_selector(vqBookMallOrderDetailScene::tick), 1.0f);
    }
    return true;
}

void vqBookMallOrderDetailScene::addAddressCell() {
    CLCBase* cell = addCell("Panel_address");
    if (cell == nullptr)
        return;
    if (CLCBase* arrow = cell->FindByName("Image_66"))
        arrow->setVisible(false);
    // Used without a null check: readDetail sets an address object, if need be an empty one,
    // before it can return true.
    vqJson* address = m_order.address.get();
    SetChildText(cell, "Label_name",
                 std::string(address->getString("name", "")) + " " + address->getString("phone", ""));
    SetChildText(cell, "Label_address",
                 Formatted("@bookmall_receiving_address",
                           std::string(address->getString("area", "")) + address->getString("address", "")));
}

// Unpaid and cancelled orders use the second template, which gets no payment lines here. For the
// others, payment time and kind start with an empty value and are filled in by OnPayList.
void vqBookMallOrderDetailScene::addOrderCell() {
    const bool paid = m_order.order_state != 1 && m_order.order_state != 4;
    CLCBase* cell = addCell(paid ? "Panel_order_information1" : "Panel_order_information2");
    if (cell == nullptr)
        return;
    SetChildText(cell, "Label_order_number2", Formatted("@bookmall_detail_orderno", m_order.master_no));
    SetChildText(cell, "Label_order_time", Formatted("@bookmall_detail_creat_time", DateTimeText(m_order.create_time)));
    if (!paid)
        return;
    m_pPayTimeLabel = FindChildAs<CLCText>(cell, "Label_order_time2");
    m_pPayTypeLabel = FindChildAs<CLCText>(cell, "Label_order_time2_1");
    SetChildText(cell, "Label_order_time2", Formatted("@bookmall_detail_pay_time", ""));
    SetChildText(cell, "Label_order_time2_1", Formatted("@bookmall_detail_pay_type", ""));
}

void vqBookMallOrderDetailScene::addBookCells() {
    for (size_t i = 0; i < m_order.items.size(); ++i) {
        const vqBookMallOrderItem& item = m_order.items[i];
        CLCBase* cell = addCell("Panel_m2");
        if (cell == nullptr)
            continue;
        // The tag is the index into m_order.items, which OnBookTouch reads back. A row that could
        // not be cloned is skipped without shifting the tags of the rows after it.
        cell->setTag(static_cast<int>(i));
        if (auto* cover = FindChildAs<CLCImage>(cell, "Image_goods"); cover && !item.p_img.empty())
            cover->SetImageURL(item.p_img.c_str());
        SetChildText(cell, "Label_59", item.name);
        SetChildText(cell, "Label_60", vqBookMallPriceText(item.p_price));
        cell->AddTouchNode(cell, this, touchnode_selector(vqBookMallOrderDetailScene::OnBookTouch), false);
    }
}

void vqBookMallOrderDetailScene::addPriceCells() {
    // The total includes the freight, so the price of the goods is the difference: a total of 5900
    // with a freight of 900 shows 5000 for the goods.
    const int64_t total = static_cast<int64_t>(m_order.trade_summary);
    if (CLCBase* prices = addCell("Panel_price")) {
        SetChildText(prices, "Label_price2", vqBookMallPriceText(total - m_order.freight));
        SetChildText(prices, "Label_price1", m_order.freight == 0 ? GetRscString("@bookmall_no_freight")
                                                                  : vqBookMallPriceText(m_order.freight));
    }
    if (CLCBase* sum = addCell("Panel_m5")) {
        if (CLCBase* lines = sum->FindByName("Label_30"))
            lines->setVisible(false);
        SetChildText(sum, "Label_33", vqBookMallPriceText(total));
    }
}

void vqBookMallOrderDetailScene::addActionCell() {
    const int state = m_order.order_state;
    if (state != 1 && state != 3 && state != 4 && state != 5 && state != 6)
        return;
    CLCBase* cell = addCell("Panel_37");
    if (cell == nullptr)
        return;
    CLCBase* left = cell->FindByName("CheckBox_cancel");
    CLCBase* right = cell->FindByName("CheckBox_pay");
    const int action = vqBookMallShowOrderActions(cell, state, true);
    // Both buttons carry the same action and differ by side alone. A missing button is null, fails
    // the cast and is passed over.
    const std::pair<CLCBase*, int> sides[] = {{left, 1}, {right, 2}};
    for (const auto& [button, side] : sides)
        if (auto* box = dynamic_cast<CLCCheckButton*>(button))
            box->event.SetHandler(this, event_selector(vqBookMallOrderDetailScene::OnActionClicked),
                                  SideData(action, side));
}

void vqBookMallOrderDetailScene::addShareCell() {
    CLCBase* source = nullptr;
    for (auto& [name, kept] : m_templates)
        if (name == "Image_14")
            source = kept;
    // The room above and below the share picture follows the template's height, so 130 units give
    // two gaps of 10. Without the template the gaps are 0.
    const float spacer = source ? source->getContentSize().height / 13 : 0;
    auto addSpacer = [&] {
        if (CLCEmpty* room = CLCEmpty::create()) {
            room->Init(spacer, m_pList->getContentSize().width);
            m_pList->AddNode(room);
        }
    };
    addSpacer();
    if (CLCBase* share = addCell("Image_14"))
        share->AddTouchNode(share, this, touchnode_selector(vqBookMallOrderDetailScene::OnShareTouch), false);
    addSpacer();
}

void vqBookMallOrderDetailScene::showTimeLeft() {
    if (m_pTimeLabel == nullptr)
        return;
    std::string text;
    // Splits the seconds into hours, minutes and seconds: 5025 gives 5025 / 3600 = 1, 5025 / 60 %
    // 60 = 23 and 5025 % 60 = 45.
    FormatRscString(&text, "@bookmall_time_left", m_nSecondsLeft / 3600 % 24, m_nSecondsLeft / 60 % 60,
                    m_nSecondsLeft % 60);
    m_pTimeLabel->SetText(text.c_str());
}

void vqBookMallOrderDetailScene::updateSecondsLeft() {
    // From the deadline, not by counting ticks: a covered screen's timers stand still.
    const double passed = std::max(0.0, Now() - m_fReplyAt);
    // Part seconds are dropped, so with 100 left at the reply and 2.9 passed, 98 remain.
    const int64_t left = m_nLeftAtReply - static_cast<int64_t>(std::floor(passed));
    // However late the page comes back, the result is held at -1, which is enough to end the
    // countdown.
    m_nSecondsLeft = static_cast<int>(std::max<int64_t>(-1, std::min<int64_t>(INT32_MAX, left)));
    if (m_nSecondsLeft < 0) {
        expire();
        return;
    }
    showTimeLeft();
}

void vqBookMallOrderDetailScene::tick(float) {
    updateSecondsLeft();
}

// Reached from the countdown or from addStateCell before any timer runs, hence the test before
// unscheduling. Clearing m_bCounting keeps a later onEnter from raising the message a second time.
void vqBookMallOrderDetailScene::expire() {
    if (m_bCounting)
        unschedule(schedule_selector(vqBookMallOrderDetailScene::tick));
    m_bCounting = false;
    if (m_pTimeLabel)
        m_pTimeLabel->SetText("");
    GetDialogServices().ShowMsgBox("@msg_bookmall_order_over_time", nullptr,
                                   kMsgBoxOk | kMsgBoxFailIcon, this,
                                   msgbox_selector(vqBookMallOrderDetailScene::OnLeaveAnswer));
}

void vqBookMallOrderDetailScene::leave() {
    CCDirector::sharedDirector()->popScene();
}

// Shared by the messages for a failed load, a lapsed order and a confirmed receipt; an answer
// other than OK leaves the page open.
void vqBookMallOrderDetailScene::OnLeaveAnswer(int, int buttonId, void*, void*) {
    if (buttonId == vqAnswers::kOk)
        leave();
}

bool vqBookMallOrderDetailScene::OnActionClicked(int id, void*, void*, void* userData) {
    if (id != CLCCheckButton::kEventClicked)
        return true;
    const intptr_t data = reinterpret_cast<intptr_t>(userData);
    onOrderAction(static_cast<int>(data >> 2), static_cast<int>(data & 3));
    return true;
}

// For action 1 the left side cancels and the right side pays; for action 6 the left side tracks
// and the right side confirms. The two buy actions ignore the side. An action of 0 matches no
// branch and does nothing.
void vqBookMallOrderDetailScene::onOrderAction(int action, int side) {
    if (action == kPayOrCancel && side == 1) {
        GetDialogServices().ShowMsgBox("@msg_bookmall_is_cancel", nullptr, kOkAndCancel, this,
                                       msgbox_selector(vqBookMallOrderDetailScene::OnCancelAnswer));
    } else if (action == kPayOrCancel) {
        // Written before the payment scene is made, and the same slot is passed on to it, so the
        // slot must outlive that scene too.
        if (m_pStatusSlot)
            *m_pStatusSlot = kPayingSlot;
        if (CCScene* payment =
                vqCreatePaymentScene(m_order.master_no.c_str(), m_pStatusSlot, kPaymentClosesDetail, false))
            CCDirector::sharedDirector()->pushScene(payment);
    } else if (action == kBuyFinished || action == kBuyCancelled) {
        // A single book opens its own page. With several there is no one page to open, so the host
        // switches to its home tab, and without a host nothing happens.
        if (m_order.items.size() == 1)
            vqAppEntryFactories::PushOrTell(vqBookMallDetailScene2::scene(m_order.items.front().pid),
                                            GetRscString("@bookmall_title"));
        else if (m_pHost && !m_order.items.empty())
            m_pHost->switchTo(vqBookMallTabHost::kHome);
    } else if (action == kTrackOrConfirm && side == 1) {
        vqAppEntryFactories::PushOrTell(vqBookMallLogisticsInfoScene::scene(m_order.master_no),
                                        GetRscString("@bookmall_order_find_logistics"));
    } else if (action == kTrackOrConfirm) {
        GetDialogServices().ShowMsgBox("@msg_bookmall_is_delivery", nullptr, kOkAndCancel, this,
                                       msgbox_selector(vqBookMallOrderDetailScene::OnConfirmAnswer));
    }
}

void vqBookMallOrderDetailScene::OnCancelAnswer(int, int buttonId, void*, void*) {
    if (buttonId != vqAnswers::kOk)
        return;
    // Cancelling and confirming share OnChangeReply, which tells them apart by this flag, so it
    // has to be set before the request goes out.
    m_bConfirming = false;
    if (vqBookMallOrderCalls::CancelOrder(m_order.master_no, this,
                                          httpresponse_selector(vqBookMallOrderDetailScene::OnChangeReply)))
        GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, ccc3(255, 255, 255), ccc3(0, 0, 0));
}

void vqBookMallOrderDetailScene::OnConfirmAnswer(int, int buttonId, void*, void*) {
    if (buttonId != vqAnswers::kOk)
        return;
    m_bConfirming = true;
    if (vqBookMallOrderCalls::ConfirmReceipt(m_order.master_no, this,
                                             httpresponse_selector(vqBookMallOrderDetailScene::OnChangeReply)))
        GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, ccc3(255, 255, 255), ccc3(0, 0, 0));
}

void vqBookMallOrderDetailScene::OnChangeReply(int status, vqHttpResponse* response, void*) {
    GetDialogServices().HideWaitingBox();
    std::string message;
    vqJson* reply = vqBookMallOrderCalls::ReadReply(status, response, &message);
    // A good reply is not enough: "v1" inside "v" must also be non-zero, and a missing one reads
    // as 0. On failure the server's text is preferred to the built-in one, the slot stays
    // unchanged and the page stays open.
    if (reply == nullptr || reply->getObject("v", false)->getInt("v1", 0) == 0) {
        const char* fallback = m_bConfirming ? "@msg_bookmall_update_order_fail" : "@msg_mysetup_cancelorder_fail";
        GetDialogServices().ShowMsgBox(message.empty() ? fallback : message.c_str(), nullptr,
                                       kMsgBoxOk | kMsgBoxFailIcon, nullptr, nullptr);
        return;
    }
    if (m_pStatusSlot)
        *m_pStatusSlot = m_bConfirming ? kReceivedSlot : kCancelledSlot;
    // A cancellation leaves at once, while a confirmed receipt first shows a success message and
    // leaves on its OK.
    if (!m_bConfirming) {
        leave();
        return;
    }
    GetDialogServices().ShowMsgBox("@msg_bookmall_update_order_success", nullptr,
                                   kMsgBoxOk | kMsgBoxSuccessIcon, this,
                                   msgbox_selector(vqBookMallOrderDetailScene::OnLeaveAnswer));
}

void vqBookMallOrderDetailScene::OnPayList(int status, vqHttpResponse* response, void*) {
    GetDialogServices().HideWaitingBox();
    const vqBookMallPaidLine line = vqBookMallReadPaidLine(vqBookMallOrderCalls::ReadReply(status, response));
    // Fails quietly: the payment lines keep the empty values they were built with. A null reply
    // also ends here, as vqBookMallReadPaidLine accepts it.
    if (!line.found)
        return;
    if (m_pPayTypeLabel)
        m_pPayTypeLabel->SetText(Formatted("@bookmall_detail_pay_type", vqBookMallPayKindsText(line.payType)).c_str());
    if (m_pPayTimeLabel)
        m_pPayTimeLabel->SetText(
            Formatted("@bookmall_detail_pay_time", DateTimeText(vq_parse_date_time(line.dealTime.c_str()))).c_str());
}

// Lists the book ids in item order, one for each item, with user id 0 when nobody is signed in.
std::string vqBookMallOrderDetailScene::shareLink() const {
    std::vector<int> ids;
    for (const vqBookMallOrderItem& item : m_order.items)
        ids.push_back(item.pid);
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return vqBookMallBooksShareLink(vqBookMallSharePageOf(vqApp::GetShareServer()), ids, user ? user->m_nUserID : 0);
}

void vqBookMallOrderDetailScene::OnBookTouch(CCNode* node, int phase) {
    if (phase != kTouchNodeTapped || node == nullptr)
        return;
    // A negative tag turns into a very large index here, so the single upper-bound test rejects it
    // too.
    const size_t index = static_cast<size_t>(node->getTag());
    if (index < m_order.items.size())
        vqAppEntryFactories::PushOrTell(vqBookMallDetailScene2::scene(m_order.items[index].pid),
                                        GetRscString("@bookmall_title"));
}

void vqBookMallOrderDetailScene::OnShareTouch(CCNode*, int phase) {
    if (phase == kTouchNodeTapped)
        vqAppEntryFactories::PushOrTell(vqBookMallQRScene::scene(shareLink()), GetRscString("@bookmall_title"));
}

// The Back button comes through here as well, so both ways out behave alike.
void vqBookMallOrderDetailScene::keyBackClicked() {
    leave();
}

bool vqBookMallOrderDetailScene::OnBack(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        keyBackClicked();
    return true;
}
