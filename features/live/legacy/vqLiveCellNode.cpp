/*
 * Shows one lesson record as a cell of the home list and carries out what the user does with it.
 * The home creates the cell, copies the template in and then calls fill, which sets each part from
 * the record; the parts are looked up by name, and a missing one is skipped. Taps lead to screens,
 * a ticket purchase, the broadcaster or a deletion, mostly through the home's hub. The record is
 * shared with the list, so changes made here, such as a paid or broadcast flag, stay in it.
 */
#include "features/live/legacy/vqLiveCellNode.h"

#include "app/public/vqAppSettings.h"
#include "features/live/legacy/vqLegacyLiveScreens.h"
#include "features/live/legacy/vqLegacyLiveWidgets.h"
#include "features/live/legacy/vqLiveBroadcastStart.h"
#include "features/live/legacy/vqLiveData.h"
#include "features/live/legacy/vqLiveItemInfo.h"
#include "features/live/legacy/vqLiveLessonDeletion.h"
#include "features/live/legacy/vqLiveTicketPurchase.h"
#include "features/live/vqLiveFormats.h"
#include "features/live/vqLiveVisitFlags.h"
#include "features/live/vqLiveWidgets.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "runtime/vqValueFormats.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

using namespace cocos2d;

namespace {

constexpr int64_t kDaySeconds = 86400;
constexpr int kBuyButton = vqAnswers::kOk;
constexpr int kDetailButton = 1003;
constexpr int kBroadcastPriority = -100;
constexpr int kBackButton = vqAnswers::kCancel;
// The order states that stand for a paid order.
constexpr int kPaidOrderStates[] = {2, 6, 7};

using vqLegacyLiveWidgets::SetText;
using vqLegacyLiveWidgets::Show;

}  // namespace

vqLiveHomeScene::vqLiveCellNode::vqLiveCellNode(vqLiveItemInfo* record, vqLiveHomeScene* home)
    : m_pRecord(record), m_pHome(home) {
    // The cell holds its own reference to the record until its destructor; the home is a plain
    // pointer and must outlive the cell.
    m_pRecord->retain();
}

vqLiveHomeScene::vqLiveCellNode::~vqLiveCellNode() {
    m_pRecord->release();
}

vqLiveHomeScene::vqLiveCellNode* vqLiveHomeScene::vqLiveCellNode::create(vqLiveItemInfo* record,
                                                                         vqLiveHomeScene* home) {
    if (!record || !home)
        return nullptr;
    auto* cell = new vqLiveCellNode(record, home);
    if (!cell->init()) {
        // Nobody else holds the cell yet, so it can be deleted directly instead of going through
        // autorelease.
        delete cell;
        return nullptr;
    }
    cell->autorelease();
    return cell;
}

void vqLiveHomeScene::vqLiveCellNode::fill(bool grow, int homeMode) {
    // A long name wraps: the frame grows above the cover by the lines it adds.
    const float added = static_cast<int>(vqLiveVideoV2::ShowWrappedText(this, "Label_48", m_pRecord->name));
    // With `grow` false the wrapped name is still set, but the frame keeps its height.
    if (grow && added > 0) {
        // The cell itself is in the list with its panels, so the home's list can lay it out by its
        // new height.
        for (CLCBase* part : {FindByName("Panel_59"), FindByName("Panel_kuang"), FindByName("Panel_liveing"),
                              static_cast<CLCBase*>(this)})
            vqLiveVideoV2::GrowHeight(part, added);
        // Positions count from the bottom in cocos2d, so the cover moves up by the same amount
        // that the frame grew.
        if (CLCBase* cover = FindByName("Panel_video"))
            cover->setPositionY(cover->getPositionY() + added);
    }
    // An empty teacher name leaves the template's own text in place.
    if (!m_pRecord->teacherName.empty())
        SetText(this, "_UserNickName", m_pRecord->teacherName);
    showPrice();
    showState();
    showTime();
    showCounts();
    showBroadcastButton();
    setUpEditBar(homeMode);
}

// Meetings and prices of zero or less show no fare. The second fare picture is hidden in either
// case.
void vqLiveHomeScene::vqLiveCellNode::showPrice() {
    const bool priced = !m_pRecord->isMeeting() && m_pRecord->livePrice > 0;
    Show(this, "fare_rmb_1", false);
    Show(this, "fare_rmb", priced);
    if (!priced)
        return;
    std::string price;
    vqLiveVideoV2::FormatLivePrice(&price, m_pRecord->livePrice);
    SetText(FindByName("fare_rmb"), "Label_108", price + GetRscString("@common_yuan"));
}

void vqLiveHomeScene::vqLiveCellNode::showState() {
    const int state = m_pRecord->liveState;
    // A finished lesson counts as a replay for this user only if it costs nothing, is a meeting,
    // or was bought.
    const bool mayWatch = m_pRecord->isMeeting() || m_pRecord->livePrice <= 0 || m_pRecord->isBuy;
    const bool replay = state == 3 && m_pRecord->isReview && mayWatch;
    Show(this, "Image_110", state == 1);
    // A draft in state 2 gets no on-air picture. In state 3 exactly one of the replay and finished
    // pictures shows, since the second is the first one's opposite.
    Show(this, "Image_109", state == 2 && !m_pRecord->isDraft);
    Show(this, "Image_112", replay);
    Show(this, "Image_111", state == 3 && !replay);
    Show(this, "Image_110_0", false);
}

void vqLiveHomeScene::vqLiveCellNode::showTime() {
    CLCBase* panel = FindByName("Panel_time");
    if (!panel)
        return;
    // The time panel belongs to state 1 alone; in other states it is hidden and its text is not
    // touched.
    panel->setVisible(m_pRecord->liveState == 1);
    if (m_pRecord->liveState != 1)
        return;
    // The time left is measured against the server's time, so a wrong clock on this computer does
    // not shift it.
    const int64_t left = m_pRecord->beginT - LegacyLiveServerTime();
    std::string text;
    // More than a day ahead, or a start already past, shows the start itself. Exactly 86400
    // seconds still counts down, as 24 hours and 0 minutes.
    if (left > kDaySeconds || left < 0) {
        vqLiveVideoV2::FormatLiveStart(&text, m_pRecord->beginT);
        text = GetRscString("@livevideo_start_time") + text;
    } else {
        // Seconds are cut off, not rounded: 5459 seconds give 90 minutes, shown as 1 hour 30, and
        // 59 seconds give 0 minutes.
        const int minutes = static_cast<int>(left / 60);
        std::string rest;
        if (minutes < 60)
            FormatRscString(&rest, "@livevideo_time_minonly", minutes);
        else
            FormatRscString(&rest, "@livevideo_time_hoursec", minutes / 60, minutes % 60);
        text = GetRscString("@livevideo_retain_time") + rest;
    }
    SetText(panel, "Label_25", text);
}

void vqLiveHomeScene::vqLiveCellNode::showCounts() {
    CLCBase* watching = FindByName("Panel_22");
    CLCBase* buying = FindByName("Panel_23");
    // Both panels are needed because each branch shows one and hides the other.
    if (!watching || !buying)
        return;
    const int state = m_pRecord->liveState;
    std::string text;
    // On air and finished lessons share the watching panel and the online number; only the wording
    // differs.
    if (state == 2 || state == 3) {
        buying->setVisible(false);
        watching->setVisible(true);
        FormatRscString(&text, state == 2 ? "@livevideo_watchingcount" : "@livevideo_watchedcount",
                        FormatLargeCount(m_pRecord->onlineNum).c_str());
        SetText(watching, "Label_52", text);
        return;
    }
    // Both are hidden first, so a meeting that has not begun ends up with no count at all.
    watching->setVisible(false);
    buying->setVisible(false);
    if (m_pRecord->isMeeting())
        return;
    // Before the start, a lesson priced 0 shows the number who want it in the watching panel,
    // while one priced 500 shows the number sold in the buying panel. Both numbers are joinNum.
    const bool free = m_pRecord->livePrice < 1;
    CLCBase* shown = free ? watching : buying;
    shown->setVisible(true);
    FormatRscString(&text, m_pRecord->livePrice != 0 ? "@livevideo_purchasedcount" : "@livevideo_wantcount",
                    FormatLargeCount(m_pRecord->joinNum).c_str());
    SetText(shown, free ? "Label_52" : "Label_53", text);
}

// The owner may broadcast (a lesson of the whole platform never from here); once allowed, always.
void vqLiveHomeScene::vqLiveCellNode::showBroadcastButton() {
    vqLiveItemInfo& r = *m_pRecord;
    if (!r.super && r.owner == vqLiveVideoV2::LiveLoginUserId())
        r.mayBroadcast = true;
    auto* button = FindChildAs<CLCButton>(this, "Button_opnlive");
    if (!button)
        return;
    // The permission alone is not enough: the room must be open to enter and the lesson not over.
    // The handler is attached only while the button shows.
    const bool shown = r.mayBroadcast && r.canEnterRoom() && r.liveState != 3;
    button->setVisible(shown);
    if (shown) {
        // In cocos2d a lower priority number is served first, so the button gets the touch ahead
        // of handlers at the default priority of 0.
        button->EnableTouchWithPriority(kBroadcastPriority);
        button->event.SetHandler(this, event_selector(vqLiveCellNode::onBroadcastClicked), nullptr);
    }
}

bool vqLiveHomeScene::vqLiveCellNode::onBroadcastClicked(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        vqLiveBroadcastStart::Start(m_pHome, m_pRecord);
    return true;
}

void vqLiveHomeScene::vqLiveCellNode::setUpEditBar(int homeMode) {
    CLCBase* bar = FindByName("Panel_edit");
    // Only home modes 3 and 4 wire up the edit and delete buttons; in other modes the bar gets no
    // handlers.
    if (!bar || (homeMode != 3 && homeMode != 4))
        return;
    if (CLCBase* edit = bar->FindByName("Button_edit"))
        edit->event.SetHandler(this, event_selector(vqLiveCellNode::onEditClicked), nullptr);
    if (CLCBase* remove = bar->FindByName("Button_delete"))
        remove->event.SetHandler(this, event_selector(vqLiveCellNode::onDeleteClicked), nullptr);
}

// Runs each time the cell comes on stage. A paid order state sets isBuy, which openLesson later
// reads to let the user in without asking for a ticket. The flag is only ever set here, not
// cleared.
void vqLiveHomeScene::vqLiveCellNode::onEnter() {
    if (!m_pRecord->isMeeting() && !m_pRecord->isBuy)
        for (int paid : kPaidOrderStates)
            if (m_pRecord->orderState == paid)
                m_pRecord->isBuy = true;
    CLCLayout::onEnter();
}

// The order of the tests matters: a draft goes to its preview before the room is considered, and a
// closed room leads to the detail screen before tickets are. The ticket question is reached only
// for an open, priced lesson that the user has not bought and is not supervising.
void vqLiveHomeScene::vqLiveCellNode::openLesson() {
    vqLiveData* hub = m_pHome->hub();
    if (m_pRecord->isDraft) {
        PushLegacyLiveScreen(vqLegacyLiveScreen::Detail, hub, m_pRecord, 1);
        return;
    }
    if (!m_pRecord->canEnterRoom()) {
        PushLegacyLiveScreen(vqLegacyLiveScreen::Detail, hub, m_pRecord, 0);
        return;
    }
    if (m_pRecord->isMeeting() || m_pRecord->isBuy || hub->supervising || m_pRecord->livePrice <= 0) {
        PushLegacyLiveScreen(vqLegacyLiveScreen::Room, hub, m_pRecord, 0);
        return;
    }
    // Of the three answers, buying and details are acted on in onTicketAnswered; going back
    // matches neither and just closes the box.
    GetDialogServices().ShowMessageBoxFor(
        "@living_need_liveticket",
        {{"@btntxt_BuyBtn", kBuyButton}, {"@btntxt_DescBtn", kDetailButton}, {"@btntxt_back", kBackButton}},
        this, msgbox_selector(vqLiveCellNode::onTicketAnswered));
}

void vqLiveHomeScene::vqLiveCellNode::onTicketAnswered(int, int buttonId, void*, void*) {
    if (buttonId == kDetailButton) {
        PushLegacyLiveScreen(vqLegacyLiveScreen::Detail, m_pHome->hub(), m_pRecord, 0);
        return;
    }
    if (buttonId == kBuyButton)
        vqLiveTicketPurchase::Buy(m_pHome->hub(), m_pRecord, this,
                                  httpresponse_selector(vqLiveCellNode::onBuyReply));
}

// The reply is applied to this cell's record, the same one the purchase was started with.
void vqLiveHomeScene::vqLiveCellNode::onBuyReply(int status, vqHttpResponse* response, void*) {
    vqLiveTicketPurchase::TakeBuyReply(m_pHome->hub(), m_pRecord, status, response);
}

bool vqLiveHomeScene::vqLiveCellNode::onEditClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return true;
    // The right to edit is asked at the click, so a record whose state changed since the cell was
    // filled is judged by its present values.
    if (!m_pRecord->canEdit(vqApp::IsSuperEditor())) {
        GetDialogServices().ShowMsgBox("@msg_livevideo_cantedit", nullptr, kMsgBoxOk | kMsgBoxExclamationIcon,
                                       nullptr, nullptr);
        return true;
    }
    vqLiveData* hub = m_pHome->hub();
    // The new-lesson screen works on the hub's copy, so unfinished edits do not show in the list's
    // record. There is one such copy: opening another lesson for editing overwrites it.
    hub->workingRecord = *m_pRecord;
    PushLegacyLiveScreen(vqLegacyLiveScreen::NewLesson, hub, &hub->workingRecord, 0);
    return true;
}

bool vqLiveHomeScene::vqLiveCellNode::onDeleteClicked(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        vqLiveLessonDeletion::Ask(*m_pRecord, this, msgbox_selector(vqLiveCellNode::onDeleteAnswered));
    return true;
}

void vqLiveHomeScene::vqLiveCellNode::onDeleteAnswered(int, int buttonId, void*, void*) {
    // A draft is gone as soon as Delete returns, so its cell is removed right here. Other outcomes
    // leave the cell in place; a deletion on the server is finished in onDeleteReply.
    if (buttonId == vqAnswers::kOk &&
        vqLiveLessonDeletion::Delete(m_pHome->hub(), m_pRecord, this,
                                     httpresponse_selector(vqLiveCellNode::onDeleteReply)) ==
            vqLiveLessonDeletion::Outcome::DraftRemoved)
        m_pHome->removeCell(this);
}

void vqLiveHomeScene::vqLiveCellNode::onDeleteReply(int status, vqHttpResponse* response, void*) {
    // A reply that is not accepted leaves the list as it is.
    if (!vqLiveLessonDeletion::TakeReply(status, response))
        return;
    GetDialogServices().ShowMsgBox("@msg_livevideo_delete_success", nullptr, kMsgBoxOk, nullptr, nullptr);
    // The home is read into a local first, so that nothing of this cell is needed once the list
    // begins to change. The page goes back to 1 before the refresh, which would otherwise ask for
    // the page last shown.
    vqLiveHomeScene* home = m_pHome;
    home->setPage(1);
    home->refreshList();
}
