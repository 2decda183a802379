/*
 * Builds one row per friend request from the session data and turns raw touches on the rows into
 * swiping, opening a user's page, accepting and deleting. ReloadRequests makes the cells,
 * SetupRequestRow fits a row to its request, and NotifyOwnerTouch steers a touch through
 * OnTouchBegan and OnTouchEnded. Rows, requests and callbacks are tied together by the ask id,
 * with 0 standing for none, and the request is looked up again before a page opens or a server
 * call goes out. Accepting and deleting share m_bBusy, so one call runs at a time, and the session
 * data changes only after a successful reply.
 */
#include "features/contacts/requests/vqFriendNewFriendListView.h"

#include "app/public/CFriendUserInfo.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqShellServices.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCTouch.h"
#include "engine/core/actions/CCActionInterval.h"
#include "features/contacts/vqContactScreens.h"
#include "features/contacts/vqFriendListScene.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqApiServerServices.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListViewCellInfo.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/vqListViewCellNodeData.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

using namespace cocos2d;

namespace {

constexpr float kSlideSeconds = 0.2f;
// Multiplied by the horizontal design scale when a touch begins: at a scale of 2 the swipe
// threshold is 100.
constexpr float kSwipeThreshold = 50;
// A touch that ends farther than this from where it began was a drag, not a tap.
constexpr float kTapSlop = 12;
constexpr int kQuestionBox = 0x2003;
// Sent to the server to delete a request; a held request that carries it gets no row.
constexpr int kDeletedTag = 4;
constexpr ccColor3B kWaitingText = {255, 255, 255};
constexpr ccColor3B kWaitingGround = {0, 0, 0};

// The id travels inside the pointer value itself, so nothing is allocated or freed. Id 0 becomes a
// null pointer, and null user data reads back as 0.
void* AsData(int value) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(value));
}

int DataOf(void* data) {
    return static_cast<int>(reinterpret_cast<intptr_t>(data));
}

// Clears bit 1, sets bit 0 and leaves the other bits alone: 2 becomes 1, and 1 stays 1, so
// applying it twice does no harm.
int AcceptedTag(int tag) {
    return (tag & ~2) | 1;
}

// Does nothing while there is no current contact list.
void MarkContactListForReload() {
    if (vqFriendListScene* list = vqFriendListScene::Current())
        list->SetReloadOnEnter();
}

bool IsFriend(int userId) {
    const std::vector<CFriendUserInfo*> friends = GetSessionDataServices().GetFriendList();
    return std::any_of(friends.begin(), friends.end(),
                       [&](CFriendUserInfo* info) { return info->m_nUserId == userId; });
}

// The row's buttons only mark where a touch lands: the list's own touch handling, which also swipes the
// row, carries their actions out, so that a tap is never taken twice.
void WireButton(CLCBase* button, int askId, CCObject* target, SEL_EventHandler handler) {
    if (!button)
        return;
    button->setUserData(AsData(askId));
    button->event.SetHandler(target, handler, AsData(askId));
    button->setTouchEnabled(false);
}

// The walk up the parents is needed because a hidden button keeps its size and place: without it,
// a tap where a hidden add button lies would count as a press instead of opening the user's page.
// The edges belong to the node.
bool Hits(CLCBase* node, CCPoint world) {
    for (CCNode* up = node; up; up = up->getParent())
        if (!up->isVisible())
            return false;
    const CCPoint local = node->convertToNodeSpace(world);
    const CCSize size = node->getContentSize();
    return local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
}

// The name is searched inside the given panel only; null when the panel or the part is missing.
CLCBase* PartOf(CLCBase* row, const char* panel, const char* name) {
    CLCBase* holder = row->FindByName(panel);
    return holder ? holder->FindByName(name) : nullptr;
}

}  // namespace

vqFriendRequestRow* vqFriendRequestRow::create(const vqFriendRequest& request) {
    auto* row = new vqFriendRequestRow();
    row->request = request;
    row->autorelease();
    return row;
}

using View = vqFriendNewFriendListScene::vqFriendNewFriendListView;

View* View::create() {
    auto* view = new vqFriendNewFriendListView();
    if (!view->init()) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

View::~vqFriendNewFriendListView() {
    // The server calls name this view as their target, so a late reply must not reach it once it
    // is gone.
    vqApp::CancelRequestsOf(this);
}

bool View::initWithScene(CCPoint position, CCSize size, vqFriendNewFriendListScene* owner) {
    // A plain pointer, not retained: the scene has to outlive its use here.
    m_pOwner = owner;
    if (!InitWithViewSize(size, kDirectionVertical, 0))
        return false;
    setAnchorPoint(CCPointZero);
    setPosition(position);
    return true;
}

bool View::FindRequest(int askId, vqFriendRequest* out) {
    for (const vqFriendRequest& request : GetSessionDataServices().GetFriendRequests()) {
        if (request.askId == askId) {
            *out = request;
            return true;
        }
    }
    return false;
}

void View::ReloadRequests() {
    RemoveAllCells();
    // The new rows all start closed, so an id left from an old row would make the next touch count
    // as a closing one.
    m_nOpenAskId = 0;
    // A copy, so that the filtering and sorting below leave the session's own list as it is.
    std::vector<vqFriendRequest> requests = GetSessionDataServices().GetFriendRequests();
    requests.erase(std::remove_if(requests.begin(), requests.end(),
                                  [](const vqFriendRequest& request) { return request.tag == kDeletedTag; }),
                   requests.end());
    // Stable, so that requests with the same time keep the order in which the session holds them.
    std::stable_sort(requests.begin(), requests.end(),
                     [](const vqFriendRequest& a, const vqFriendRequest& b) { return a.inTime > b.inTime; });
    for (const vqFriendRequest& request : requests)
        AddCell(vqListViewCellNodeData::createWithObject(vqFriendRequestRow::create(request)), -1);
    Relayout(0);
    ScrollToBeginning(false);
}

// Also runs again on a row already shown, when RefreshRequestRow brings a new state; the variant
// is then gone already and the look-up finds nothing.
void View::SetupRequestRow(CLCBase* row, const vqFriendRequest& request) {
    if (!row)
        return;
    row->setUserData(AsData(request.askId));
    // The second look is never shown; out of the row, its buttons take no taps either.
    if (CLCBase* variant = row->FindByName(kFrontVariant))
        variant->removeFromParent();
    CLCBase* front = row->FindByName(kFront);
    if (front) {
        CLCBase* add = front->FindByName("button_add_friends");
        WireButton(add, request.askId, this, event_selector(View::OnAddButtonEvent));
        // The marks follow the state; a state the table does not know keeps the layout's look.
        if (request.askState >= 0 && request.askState <= 2) {
            // Type 1 is a request the user sent, type 2 one sent to him. Type 2 with state 0 shows
            // only the add button, type 1 with state 0 only "apply"; states 1 and 2 show the same
            // mark for either type.
            const bool sent = request.askType == 1;
            const std::pair<const char*, bool> shown[] = {
                {"button_add_friends", !sent && request.askState == 0},
                {"apply", sent && request.askState == 0},
                {"been_added", request.askState == 1},
                {"rejected", request.askState == 2}};
            for (const auto& [name, visible] : shown)
                if (CLCBase* part = front->FindByName(name))
                    part->setVisible(visible);
        } else if (add && request.askType == 1) {
            // With an unknown state the layout decides, except that a request the user sent
            // himself must not offer to be accepted.
            add->setVisible(false);
        }
    }
    if (CLCBase* behind = row->FindByName(kDelete)) {
        WireButton(behind->FindByName("button_delete_friends"), request.askId, this,
                   event_selector(View::OnDeleteButtonEvent));
        // Stays hidden until a touch moves on the row, which also keeps Hits from finding the
        // delete button before that.
        behind->setVisible(false);
    }
}

CLCBase* View::RowOf(int askId) {
    for (int i = 0; i < GetCellCount(); ++i) {
        auto* row = CLCBase::AsControl(GetNodeAt(i));
        if (row && RequestOf(row) == askId)
            return row;
    }
    return nullptr;
}

// Updates both the copy held by the cell and the node on screen. A cell without a node gets just
// the new copy, and a request no longer held changes nothing.
void View::RefreshRequestRow(int askId) {
    vqFriendRequest request;
    if (!FindRequest(askId, &request))
        return;
    for (int i = 0; i < GetCellCount(); ++i) {
        CListViewCellInfo* cell = GetCellAt(i);
        auto* held = cell && cell->GetData() ? dynamic_cast<vqFriendRequestRow*>(cell->GetData()->GetObject())
                                             : nullptr;
        if (!held || held->request.askId != askId)
            continue;
        held->request = request;
        if (CLCBase* row = CLCBase::AsControl(cell->GetNode()))
            SetupRequestRow(row, request);
    }
}

CLCBase* View::PanelOf(CLCBase* row) {
    return row->FindByName(kFront);
}

int View::RequestOf(CLCBase* row) {
    return DataOf(row->getUserData());
}

void View::Slide(CLCBase* row, float x, bool animated) {
    CLCBase* panel = row ? PanelOf(row) : nullptr;
    if (!panel)
        return;
    // A slide still running would go on moving the panel away from the position set here.
    panel->stopAllActions();
    if (animated)
        panel->runAction(CCMoveTo::create(kSlideSeconds, ccp(x, panel->getPositionY())));
    else
        panel->setPositionX(x);
}

// The row may have no node any more; Slide accepts null, and the open id is cleared either way.
void View::CloseOpenRow() {
    Slide(RowOf(m_nOpenAskId), 0, true);
    m_nOpenAskId = 0;
}

// Phase 0 begins a touch, 1 moves it, and other values end it. A touch that began by closing a row
// stays a closing touch to its end: its moves do nothing, and only phase 2 can still carry out a
// delete.
bool View::NotifyOwnerTouch(CCNode* node, CCTouch* touch, int phase) {
    CLCBase* row = CLCBase::AsControl(node);
    if (!row || !touch)
        return false;
    const CCPoint at = touch->getLocation();
    if (phase == 0) {
        OnTouchBegan(row, at);
    } else if (m_bClosingTouch) {
        // The exchange clears the flag, so one press asks once. The id comes from m_nClosedAskId
        // because CloseOpenRow has already set m_nOpenAskId to 0.
        if (phase == 2 && std::exchange(m_bDeletePressed, false))
            OnDeleteButtonEvent(CLCButton::kEventClicked, nullptr, nullptr, AsData(m_nClosedAskId));
    } else if (RequestOf(row) == m_nTouchedAskId) {
        // Moves follow the finger without animation, with the delete panel shown behind the front
        // one.
        if (phase == 1) {
            if (CLCBase* behind = row->FindByName(kDelete))
                behind->setVisible(true);
            Slide(row, m_swipe.moved(at), false);
        } else {
            OnTouchEnded(row, at);
        }
    }
    return true;
}

void View::OnTouchBegan(CLCBase* row, CCPoint at) {
    m_nTouchedAskId = RequestOf(row);
    m_bClosingTouch = m_nOpenAskId != 0;
    // Must be saved before CloseOpenRow clears it. With row 7 open, the touch leaves m_nOpenAskId
    // at 0 and m_nClosedAskId at 7, and it is the 7 that OnDeleteButtonEvent accepts when the
    // touch ends.
    m_nClosedAskId = m_nOpenAskId;
    // A touch while a row lies open only closes it, unless it lands on that row's uncovered delete button.
    if (m_bClosingTouch) {
        CLCBase* remove = PartOf(row, kDelete, "button_delete_friends");
        // Decided before the row closes, since afterwards the open id no longer equals the row's.
        m_bDeletePressed = RequestOf(row) == m_nOpenAskId && remove && Hits(remove, at);
        CloseOpenRow();
        return;
    }
    CLCBase* behind = row->FindByName(kDelete);
    CLCBase* button = behind ? behind->FindByName("button_delete_friends") : nullptr;
    // An opened row slides by exactly the width of its delete button; without that button the
    // width is 0.
    const float reveal = button ? button->getContentSize().width : 0;
    m_swipe = vqRowSwipe(kSwipeThreshold * GetScreenStateServices().GetDesignScales().x, reveal);
    m_swipe.began(at);
    m_touchStart = at;
}

void View::OnTouchEnded(CLCBase* row, CCPoint at) {
    // Later events of the same touch then no longer match the row's id and are ignored.
    m_nTouchedAskId = 0;
    const vqRowSwipe::End end = m_swipe.ended(at);
    if (end == vqRowSwipe::End::Open) {
        m_nOpenAskId = RequestOf(row);
        // Negative, because the front panel moves left to uncover the button.
        Slide(row, -m_swipe.revealWidth(), true);
    } else if (end != vqRowSwipe::End::Tap || ccpDistance(at, m_touchStart) > kTapSlop) {
        Slide(row, 0, true);
    } else if (CLCBase* add = PartOf(row, kFront, "button_add_friends"); add && Hits(add, at)) {
        OnAddButtonEvent(CLCButton::kEventClicked, add, nullptr, AsData(RequestOf(row)));
    } else {
        OpenPersonPage(RequestOf(row));
    }
}

void View::OpenPersonPage(int askId) {
    vqFriendRequest request;
    const vqContactScreens& screens = vqContactScreens::Get();
    if (!FindRequest(askId, &request) || !screens.personPage)
        return;
    // Has to come before the push, while this list still stands at the offset to return to.
    if (m_pOwner)
        m_pOwner->SaveScrollOffset();
    const int userId = request.oppUserId;
    // The sign tells the page how the user stands to the signed-in one: user 42 is passed as 42
    // when he is a friend and as -42 when not.
    vqContactScreens::PushOrTell(screens.personPage(IsFriend(userId) ? userId : -userId),
                                 "@contacts_person_page");
}

bool View::OnAddButtonEvent(int id, void*, void*, void* userData) {
    vqFriendRequest request;
    if (id != CLCButton::kEventClicked || m_bBusy || m_nOpenAskId != 0 ||
        !FindRequest(DataOf(userData), &request))
        return true;
    // Checked against the request as held now, not the row's copy, so one already answered is not
    // accepted again.
    if (request.askType == 2 && request.askState == 0)
        Accept(request);
    return true;
}

void View::Accept(const vqFriendRequest& request) {
    CVQHttpClient* client = GetApiServerServices().GetApiClient();
    if (!client)
        return;
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, kWaitingText, kWaitingGround);
    const std::string path = "/rest/relation/act.ashx?uid=" + std::to_string(request.oppUserId) +
                             "&tag=" + std::to_string(AcceptedTag(request.tag));
    // The address names the other user, while the ask id comes back to OnAcceptReply as user data.
    // When the request does not start, the waiting box is taken down here and m_bBusy stays false.
    m_bBusy = client->Request(path.c_str(), this, httpresponse_selector(View::OnAcceptReply),
                              AsData(request.askId));
    if (!m_bBusy)
        GetDialogServices().HideWaitingBox();
}

bool View::OnDeleteButtonEvent(int id, void*, void*, void* userData) {
    // Only the uncovered button of the open row deletes; the touch on it closes the row as it goes.
    const int askId = DataOf(userData);
    if (id != CLCButton::kEventClicked || m_bBusy || askId == 0 ||
        (askId != m_nOpenAskId && askId != m_nClosedAskId))
        return true;
    // Kept until the question is answered; OnDeleteConfirmed takes it from here.
    m_nDeleting = askId;
    GetDialogServices().ShowMsgBox(GetMsgString("@groupinfo_del_yes_or_no", ""), nullptr, kQuestionBox, this,
                                   msgbox_selector(View::OnDeleteConfirmed));
    return true;
}

void View::OnDeleteConfirmed(int eventId, int buttonId, void*, void*) {
    // Taken out first, so that a refusal also forgets the id. The request is looked up again
    // because it may have gone while the question stood open.
    const int askId = std::exchange(m_nDeleting, 0);
    vqFriendRequest request;
    CVQHttpClient* client = GetApiServerServices().GetApiClient();
    if (eventId != vqEvents::kClicked || buttonId != vqAnswers::kOk || m_bBusy || !client ||
        !FindRequest(askId, &request))
        return;
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, kWaitingText, kWaitingGround);
    // Unlike accepting, this sends the tag as it is, without the bits of the request's old one.
    const std::string path = "/rest/relation/act.ashx?uid=" + std::to_string(request.oppUserId) +
                             "&tag=" + std::to_string(kDeletedTag);
    m_bBusy = client->Request(path.c_str(), this, httpresponse_selector(View::OnDeleteReply), AsData(askId));
    if (!m_bBusy)
        GetDialogServices().HideWaitingBox();
}

void View::OnDeleteReply(int status, vqHttpResponse* response, void* userData) {
    // Cleared before the result is checked, so that the user can try again after a failure.
    m_bBusy = false;
    GetDialogServices().HideWaitingBox();
    if (!CheckHttpResult(status, response, 0, nullptr, nullptr))
        return;
    // The request leaves the session data before the rows are rebuilt, as ReloadRequests reads
    // them from there.
    GetSessionDataServices().RemoveFriendRequest(DataOf(userData));
    ReloadRequests();
    MarkContactListForReload();
}

void View::OnAcceptReply(int status, vqHttpResponse* response, void* userData) {
    m_bBusy = false;
    GetDialogServices().HideWaitingBox();
    // Copied before the request is marked, so the notice is built from the tag held until then, by
    // the same AcceptedTag as the server call.
    vqFriendRequest request;
    const int askId = DataOf(userData);
    if (!CheckHttpResult(status, response, 0, nullptr, nullptr) || !FindRequest(askId, &request))
        return;
    GetSessionDataServices().MarkFriendRequestAccepted(askId);
    GetShellServices().SendFriendNotify(request.oppUserId, askId, request.userId, AcceptedTag(request.tag),
                                        "");
    // Comes after the marking, since the row is redrawn from the held request; the add button then
    // gives way to the "been_added" mark.
    RefreshRequestRow(askId);
    // IsFriend goes by this list when it chooses the sign for the person page.
    GetSessionDataServices().ReadFriendList();
    MarkContactListForReload();
}
