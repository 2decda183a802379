/*
 * Shows the received friend requests as a list whose rows are cloned from a panel in the screen's
 * own layout. Building the screen only prepares an empty list and takes the row template out; the
 * data is read on each onEnter, and OnRequestsRead then fills the list. The list calls back into
 * this class for row heights, row nodes and sort order. The scroll offset is saved before another
 * screen is opened and put back after the next read.
 */
#include "features/contacts/requests/vqFriendNewFriendListScene.h"

#include "app/public/vqAppClients.h"
#include "app/public/vqSessionDataServices.h"
#include "app/public/vqShellServices.h"
#include "base/vqText.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/Widget.h"
#include "features/contacts/requests/vqFriendNewFriendListView.h"
#include "features/contacts/vqContactScreens.h"
#include "features/contacts/vqFriendListBaseScene.h"
#include "features/contacts/vqRegionRule.h"
#include "features/contacts/vqNamedLayout.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqNodeGeometry.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/vqListViewCellNodeData.h"

#include <string>

using namespace cocos2d;

namespace {

constexpr const char* kAvatarParam = "_userImage_Widget_UserID";
constexpr const char* kNameParam = "_UserNickName_Widget_UserID";
constexpr const char* kMessageParam = "_UserSchool_Widget_ShowText";

// Null when there is no data or the cell holds something other than a friend request; callers
// treat both alike.
const vqFriendRequest* RequestOf(vqListViewCellNodeData* data) {
    auto* row = data ? dynamic_cast<vqFriendRequestRow*>(data->GetObject()) : nullptr;
    return row ? &row->request : nullptr;
}

std::string ShownMessage(const std::string& remark) {
    const size_t limit = vqFriendNewFriendListScene::kMaxMessageBytes;
    // The dots come on top of the limit, so a shortened message can be up to three bytes longer
    // than kMaxMessageBytes.
    return remark.size() <= limit ? remark : vq_utf8_cut_bytes(remark, limit) + "...";
}

}  // namespace

vqFriendNewFriendListScene* vqFriendNewFriendListScene::create() {
    auto* screen = new vqFriendNewFriendListScene();
    if (!screen->init()) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* vqFriendNewFriendListScene::scene() {
    return SceneHolding(create());
}

vqFriendNewFriendListScene::~vqFriendNewFriendListScene() {
    // A reply arriving after this point would call into a destroyed screen, so pending requests
    // are cancelled first.
    vqApp::CancelRequestsOf(this);
    CC_SAFE_RELEASE(m_pRowTemplate);
}

bool vqFriendNewFriendListScene::init() {
    if (!CEasyScene::init())
        return false;
    const bool loaded = vqLoadNamedLayout(this, kLayout, vqLayoutAs::Widgets);
    if (!loaded)
        return false;
    ui::Widget* topMenu = vqFindWidget(layoutRoot, "top_menu");
    if (ui::Widget* back = vqFindWidget(topMenu, "return")) {
        back->setTouchEnabled(true);
        back->addTouchEventListener(this, toucheventselector(vqFriendNewFriendListScene::OnReturnClicked));
    }
    vqSetUpAddFriendButton(topMenu, this, toucheventselector(vqFriendNewFriendListScene::OnAddFriendClicked));
    // Without its list space the screen still opens, empty.
    SetUpList();
    return true;
}

// m_pList and m_pRowTemplate may each stay null after this, which is why the methods using them
// check first.
void vqFriendNewFriendListScene::SetUpList() {
    ui::Widget* space = vqFindWidget(layoutRoot, "panel_space");
    if (!space)
        return;
    CCPoint origin;
    CCSize size;
    GetNodeScreenRect(space, &origin, &size);
    vqFriendNewFriendListView* list = vqFriendNewFriendListView::create();
    if (list && list->initWithScene(origin, size, this)) {
        list->SetDelegate(this);
        addChild(list);
        m_pList = list;
    }
    // The template leaves the layout: its buttons would still take the taps on the first row's place.
    m_pRowTemplate = vqFindWidget(space, "panel");
    if (m_pRowTemplate) {
        // The layout may hold the only reference, so the template is retained before it is
        // removed; the destructor releases it.
        m_pRowTemplate->retain();
        m_pRowTemplate->removeFromParent();
    }
    space->setVisible(false);
}

// This also runs on coming back from a pushed screen, so the list is read afresh then.
void vqFriendNewFriendListScene::onEnter() {
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, {255, 255, 255}, {0, 0, 0});
    // If the read cannot start, the handler is called directly; otherwise the waiting box would
    // stay up.
    if (!GetSessionDataServices().ReadFriendRequestsFor(
            this, static_cast<SEL_vqCallBack>(&vqFriendNewFriendListScene::OnRequestsRead)))
        OnRequestsRead(-1, 0);
    CEasyScene::onEnter();
}

// The result is not looked at: even after a failed read the box is hidden, the notices are cleared
// and the list reloads.
void vqFriendNewFriendListScene::OnRequestsRead(int, int) {
    if (GetDialogServices().IsWaitingBoxShown())
        GetDialogServices().HideWaitingBox();
    GetShellServices().ClearFriendNotices();
    if (!m_pList)
        return;
    m_pList->ReloadRequests();
    // The offset is set after the reload, when the rows it refers to are there. A coordinate of -1
    // leaves the list where the reload put it.
    if (m_savedOffset.x != -1 && m_savedOffset.y != -1)
        m_pList->setContentOffset(m_savedOffset, false);
}

void vqFriendNewFriendListScene::SaveScrollOffset() {
    if (m_pList)
        m_savedOffset = m_pList->getContentOffset();
}

void vqFriendNewFriendListScene::OnReturnClicked(CCObject*, int type) {
    if (type == ui::TOUCH_EVENT_ENDED)
        keyBackClicked();
}

void vqFriendNewFriendListScene::keyBackClicked() {
    CCDirector* director = CCDirector::sharedDirector();
    // Pops only while this screen's own scene is the running one, so a repeated back press cannot
    // take another scene off the stack.
    if (director->getRunningScene() == getParent())
        director->popScene();
}

void vqFriendNewFriendListScene::OnAddFriendClicked(CCObject*, int type) {
    if (type != ui::TOUCH_EVENT_ENDED)
        return;
    SaveScrollOffset();
    const vqContactScreens& screens = vqContactScreens::Get();
    // An opener that is not set passes null on, leaving PushOrTell to deal with it.
    vqContactScreens::PushOrTell(screens.findUsers ? screens.findUsers() : nullptr, "@contacts_find_users");
}

float vqFriendNewFriendListScene::GetCellHeight(vqListViewCellNodeData*) {
    // All rows share the template's height; without a template the answer is -1.
    return m_pRowTemplate ? CLCBase::SizeOverWidget(m_pRowTemplate).height : -1;
}

CCNode* vqFriendNewFriendListScene::CreateCellNode(vqListViewCellNodeData* data) {
    const vqFriendRequest* request = RequestOf(data);
    if (!request || !m_pRowTemplate || !m_pList)
        return nullptr;
    SetGlobalParam(kAvatarParam, GlobalParamInt(request->oppUserId));
    SetGlobalParam(kNameParam, GlobalParamInt(request->oppUserId));
    // The message parameter points into this local string, so the string must outlive the creation
    // of the row, and the parameters are removed before the function returns.
    const std::string message = ShownMessage(request->remark);
    SetGlobalParam(kMessageParam, const_cast<char*>(message.c_str()));
    CLCBase* row = CLCBase::CreateFromWidget(CCPointZero, m_pRowTemplate);
    for (const char* name : {kAvatarParam, kNameParam, kMessageParam})
        RemoveGlobalParam(name);
    if (row) {
        row->setVisible(true);
        m_pList->SetupRequestRow(row, *request);
    }
    return row;
}

// The result is positive when the second request is later: times 100 and 250 give 150. Cells that
// hold no request compare as equal.
int vqFriendNewFriendListScene::CompareCellData(vqListViewCellNodeData* a, vqListViewCellNodeData* b) {
    const vqFriendRequest* first = RequestOf(a);
    const vqFriendRequest* second = RequestOf(b);
    return first && second ? second->inTime - first->inTime : 0;
}

// The node is not needed, as the height does not depend on a row's content.
float vqFriendNewFriendListScene::MeasureCell(vqListViewCellNodeData* data, CCNode*) {
    return GetCellHeight(data);
}
