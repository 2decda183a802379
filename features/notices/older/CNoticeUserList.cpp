/*
 * Loads the receivers of one notice zone from the server and shows them as avatar cells under
 * group headings. The constructor keeps the record, init builds the empty grid, and the first
 * onEnter sets the title and sends the request. OnUsersReply turns the answer into receiver
 * objects, and BuildGrid then makes the cells. GroupTitles and GroupOf share one numbering of the
 * groups, so a change to one needs the same change in the other. The zone comes from the record's
 * statZoneId, which has to be set before the screen is entered.
 */
#include "features/notices/older/CNoticeUserList.h"

#include "app/public/vqAppClients.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/Label.h"
#include "engine/core/ui/Widget.h"
#include "features/notices/older/CNoticeBaseInfo.h"
#include "features/notices/current/CNoticeUserResultInfo.h"
#include "features/notices/NoticeUser.h"
#include "features/notices/current/RequestBuilder.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqPersonInfoServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/vqInitScreen.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/views/CGridView.h"
#include "ui/widgets/views/CUserGrid.h"

#include <cstdio>
#include <new>

using bean_notice::CNoticeUserResultInfo;
using bean_notice::RequestBuilder;
using namespace cocos2d;

namespace {

constexpr float kCellWidth = 220;
constexpr float kCellHeight = 360;
constexpr float kHeaderHeight = 80;
constexpr float kHorizontalGap = 25;
constexpr float kVerticalGap = 35;
constexpr int kGridZOrder = 100;

float DesignScale() {
    return CCDirector::sharedDirector()->getContentScaleFactor();
}

}  // namespace

CNoticeUserCell* CNoticeUserCell::create() {
    auto* cell = new (std::nothrow) CNoticeUserCell();
    if (cell && cell->init()) {
        cell->autorelease();
        return cell;
    }
    delete cell;
    return nullptr;
}

// Null clears the cell: it then stands for user 0 and has no entry, so GetReceiver gives null.
void CNoticeUserCell::SetReceiver(CNoticeUserResultInfo* shown) {
    SetUser(shown ? shown->m_nUserId : 0, shown);
}

// The static cast relies on SetReceiver having stored the entry; an entry of another type would be
// misread.
CNoticeUserResultInfo* CNoticeUserCell::GetReceiver() const {
    return static_cast<CNoticeUserResultInfo*>(GetEntry());
}

// The cell is attached only to the avatar of the current user; other avatars carry no user object.
void CNoticeUserCell::OnAvatarMade(CLCImage* avatar) {
    if (GetUserId() == NoticeUserId())
        avatar->setUserObject(this);
}

CNoticeUserList::~CNoticeUserList() {
    // Requests name this screen as their target, so they are cancelled before its members go.
    vqApp::CancelRequestsOf(this);
    if (receivers)
        receivers->release();
    if (record)
        record->release();
}

CNoticeUserList* CNoticeUserList::create(CNoticeBaseInfo* record) {
    return vqInitScreen(new CNoticeUserList(record));
}

CNoticeUserList::CNoticeUserList(CNoticeBaseInfo* given) : record(given) {
    if (record)
        record->retain();
}

// Every early return leaves receivers or grid null, which the destructor allows for.
bool CNoticeUserList::init() {
    if (!CEasyScene::init() || !LoadLayout(kLayout))
        return false;
    ui::Widget* main = GetWidget(nullptr, "main");
    if (!record || !main || !GetWidget("top", "back") || !GetWidget("top", "title"))
        return false;
    receivers = CCArray::create();
    receivers->retain();
    SetTouchHandler("top", "back", toucheventselector(CNoticeUserList::OnBackClicked));
    const float scale = DesignScale();
    // Both sides use the horizontal scale, so a cell keeps its 220 to 360 proportion on every
    // screen shape.
    cellSize = CCSize(kCellWidth * designScaleX, kCellHeight * designScaleX);
    const CCSize size = main->getSize();
    const CCPoint at = main->getPosition();
    // The layout's size and position are in design units and are scaled here, as the grid is added
    // to the scene itself and not to the panel.
    grid = CUserGrid::Create(CCSize(size.width * layoutScaleX, size.height * layoutScaleY),
                             CCPoint(at.x * layoutScaleX, at.y * layoutScaleY), cellSize,
                             kHorizontalGap * scale, kVerticalGap * designScaleY);
    if (!grid)
        return false;
    addChild(grid, kGridZOrder);
    return true;
}

std::string CNoticeUserList::GetTitleText() const {
    auto* title = dynamic_cast<ui::Label*>(const_cast<CNoticeUserList*>(this)->GetWidget("top", "title"));
    return title ? title->getStringValue() : std::string();
}

void CNoticeUserList::onEnter() {
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    // A later enter, as when a scene above this one is popped, keeps the title and the loaded
    // grid.
    if (!first)
        return;
    const std::string title = record->recv_range == CNoticeBaseInfo::kRangeAreas
                                  ? GetRscString("@labeltxt_common_all", "")
                                  : NoticeDisplayName(record->statZoneId, true);
    if (auto* label = dynamic_cast<ui::Label*>(GetWidget("top", "title")))
        label->setText(title);
    RequestBuilder* request = RequestBuilder::Create("/rest/notice2/view_notice_state_users.ashx");
    request->params.add("notice_id", record->notice_id.c_str());
    request->params.addInt("zone_id", record->statZoneId);
    request->params.addInt("mode", 1);
    request->SetTarget(this, httpresponse_selector(CNoticeUserList::OnUsersReply));
    request->SendGet();
}

void CNoticeUserList::OnUsersReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResult(status, response, 0, this, nullptr, true, 0);
    // A failed reply or one without a list leaves the receivers as they were; an empty list still
    // goes on to BuildGrid and gives headings without cells.
    std::vector<vqJsonNode*>* elements = reply ? reply->getArray("list") : nullptr;
    if (!elements)
        return;
    receivers->removeAllObjects();
    for (vqJsonNode* element : *elements) {
        vqJson* entry = element ? element->getObject() : nullptr;
        const int user = entry ? entry->getInt("recv_user", 0) : 0;
        // An entry without a user could not be shown or opened, so it is dropped.
        if (user == 0)
            continue;
        CNoticeUserResultInfo* receiver = CNoticeUserResultInfo::create();
        receiver->m_nUserId = user;
        receiver->read = entry->getInt("read", 0) != 0;
        receiver->ack_value = entry->getInt("ack_value", 0);
        receivers->addObject(receiver);
    }
    BuildGrid();
}

// Titles stand in the order of GroupOf's numbers. With two choices: 0 and 1 are the answers, 2 is
// read without an answer, 3 is unread. Without choices: 0 is read, 1 is unread.
std::vector<std::string> CNoticeUserList::GroupTitles() const {
    std::vector<std::string> titles;
    for (int i = 0; i < record->ack_count; ++i) {
        char text[512];
        std::snprintf(text, sizeof text, GetRscString("@notice_usergroup_ack", "%s"),
                      record->ack_texts[i].c_str());
        titles.push_back(text);
    }
    if (record->ack_count > 0)
        titles.push_back(GetRscString("@notice_usergroup_readednoack", ""));
    else
        titles.push_back(GetRscString("@notice_usergroup_readed", ""));
    titles.push_back(GetRscString("@notice_usergroup_unreaded", ""));
    return titles;
}

int CNoticeUserList::GroupOf(const CNoticeUserResultInfo* receiver) const {
    const int choices = record->ack_count;
    // Unread is tested first, so an answer value on an unread receiver has no effect on the group.
    if (!receiver->read)
        return choices + 1;
    if (choices == 0)
        return 0;
    // An answer outside the notice's choices counts as none.
    return receiver->ack_value >= 1 && receiver->ack_value <= choices ? receiver->ack_value - 1 : choices;
}

// The array keeps the receivers alive, while the entries hold plain cell pointers that are meant
// for this call only.
void CNoticeUserList::BuildGrid() {
    std::vector<CUserGrid::Entry> entries;
    for (unsigned i = 0; i < receivers->count(); ++i) {
        auto* receiver = static_cast<CNoticeUserResultInfo*>(receivers->objectAtIndex(i));
        CNoticeUserCell* cell = CNoticeUserCell::create();
        cell->SetReceiver(receiver);
        entries.push_back({cell, GroupOf(receiver)});
    }
    CUserGrid::Fill(grid, GroupTitles(), kHeaderHeight * DesignScale(), entries, this,
                    event_selector(CNoticeUserList::OnGridEvent));
}

// Returns true for a tap even when the cell has no receiver, and false for other events, which
// stay unhandled.
bool CNoticeUserList::OnGridEvent(int id, void* p1, void*, void*) {
    if (id != CGridView::kEventCellTapped)
        return false;
    // The pointer is taken as a CCNode first, and the dynamic cast then filters out cells of
    // another class.
    auto* cell = dynamic_cast<CNoticeUserCell*>(static_cast<CCNode*>(p1));
    if (cell && cell->GetReceiver())
        GetPersonInfoServices().OpenPersonInfo(cell->GetReceiver()->m_nUserId);
    return true;
}

void CNoticeUserList::OnBackClicked(CCObject*, int type) {
    // Began and moved touches arrive here too; acting on them would pop more than one scene for a
    // single tap.
    if (type == ui::TOUCH_EVENT_ENDED)
        CCDirector::sharedDirector()->popScene();
}
