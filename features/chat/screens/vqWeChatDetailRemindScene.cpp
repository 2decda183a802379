/*
 * Lists the current group's members page by page and hands the picked name to a callback. onEnter
 * starts the list afresh; when no member can be shown and none are loaded, a read is started and
 * onMembersRead adds the first page. A pick comes from a tap on a row or from the search screen,
 * which has this screen as its target. Both ways empty m_pCallback before calling it, so one
 * callback gets at most one name.
 */
#include "features/chat/screens/vqWeChatDetailRemindScene.h"

#include "app/public/CGroupInfo.h"
#include "app/public/CGroupUserInfo.h"
#include "app/public/vqCallBackParam.h"
#include "app/public/vqSessionDataServices.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/chat/core/vqIMSessionItemInfo.h"
#include "features/chat/screens/vqChatEntry.h"
#include "features/chat/screens/vqChatTexts.h"
#include "features/chat/screens/vqWeChatSearchRemindScene.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/vqListViewCellNodeData.h"

using namespace cocos2d;

namespace {

constexpr const char* kName = "_UserNickName";

}  // namespace

CCScene* vqWeChatDetailRemindScene::scene() {
    return SceneHolding(create());
}

vqWeChatDetailRemindScene::~vqWeChatDetailRemindScene() {
    CC_SAFE_RELEASE(m_pRowTemplate);
}

bool vqWeChatDetailRemindScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    m_pList = dynamic_cast<CLCListView*>(FindControl("ListView_space"));
    CLCBase* cancel = CLCBase::AsControl(FindControl("Button_cancel"));
    m_pRowTemplate = CLCBase::TakeOut(m_pList ? m_pList->FindByName("button_new_friends") : nullptr);
    // The name label is required in the template because a tap reads the picked name back from it.
    if (!m_pList || !m_pList->listView || !cancel || !m_pRowTemplate || !m_pRowTemplate->FindByName(kName)) {
        CCLog("chat: %s lacks its widgets", kLayout);
        return false;
    }
    cancel->event.SetHandler(this, event_selector(vqWeChatDetailRemindScene::OnCancel), nullptr);
    if (CLCBase* search = CLCBase::AsControl(FindControl("search")))
        search->event.SetHandler(this, event_selector(vqWeChatDetailRemindScene::OnSearch), nullptr);
    m_pList->listView->SetDelegate(this);
    m_pList->event.SetHandler(this, event_selector(vqWeChatDetailRemindScene::OnListEvent), nullptr);
    return true;
}

void vqWeChatDetailRemindScene::onEnter() {
    CEasyScene::onEnter();
    // Entering happens again when the search screen above closes. The cells and m_nShown must be
    // reset together, or the list would go on from the old count and miss its first members.
    m_pList->listView->RemoveAllCells();
    m_nShown = 0;
    addPage();
    // Members not on this computer yet are read from the platform, then listed.
    CGroupInfo* zone = m_nShown == 0 ? vqChatEntry::CurrentZone() : nullptr;
    if (zone && !zone->MembersLoaded())
        m_membersRead.read(zone, [this](int result) { onMembersRead(result); });
}

void vqWeChatDetailRemindScene::onMembersRead(int result) {
    // When members are already listed, another call of addPage would append the next page unasked.
    if (result != 0 || m_nShown != 0)
        return;
    addPage();
}

void vqWeChatDetailRemindScene::addPage() {
    CGroupInfo* zone = vqChatEntry::CurrentZoneWithMembers();
    if (zone == nullptr)
        return;
    const auto& members = zone->Members();
    const int total = static_cast<int>(members.size());
    // m_nShown is both the count of listed members and the index of the next one. Were kPage 20,
    // 45 members would come as 20, 20 and 5, and the request for more would be switched off after
    // the third page.
    const int end = std::min(total, m_nShown + kPage);
    for (; m_nShown < end; ++m_nShown)
        m_pList->listView->AddCell(vqListViewCellNodeData::createWithId(members[static_cast<size_t>(m_nShown)]->m_nUserId));
    m_pList->listView->EnableShowNext(m_nShown < total);
    m_pList->listView->Reload();
}

float vqWeChatDetailRemindScene::GetCellHeight(vqListViewCellNodeData*) {
    return m_pRowTemplate->getContentSize().height;
}

CCNode* vqWeChatDetailRemindScene::CreateCellNode(vqListViewCellNodeData* data) {
    CGroupInfo* zone = vqChatEntry::CurrentZoneWithMembers();
    // The cell holds only the id and the member is looked up each time, so one who has left the
    // group gets no row instead of a stale pointer.
    CGroupUserInfo* member = zone ? zone->FindMember(static_cast<int>(data->GetId())) : nullptr;
    CLCBase* row = member ? CLCBase::Clone(m_pRowTemplate) : nullptr;
    if (row == nullptr)
        return nullptr;
    row->setVisible(true);
    if (auto* logo = dynamic_cast<CLCImage*>(row->FindByName("_userImage")))
        logo->SetUserLogo(member->m_nUserId, false);
    if (auto* name = dynamic_cast<CLCText*>(row->FindByName(kName)))
        name->SetText(vqChatTexts::ShownText(member->GetDisplayName(), vqChatTexts::LineBreaks::Drop).c_str());
    return row;
}

int vqWeChatDetailRemindScene::CompareCellData(vqListViewCellNodeData* a, vqListViewCellNodeData* b) {
    return a->Compare(b);
}

bool vqWeChatDetailRemindScene::OnListEvent(int id, void* p1, void*, void*) {
    // The list asks for more: the next page is added below those already shown.
    if (id == CListView::kShowNext) {
        addPage();
        return true;
    }
    if (id != CListView::kOwnerTap)
        return false;
    // For a tap the list passes the tapped row as p1. The name is taken from its label, so the
    // callback gets the text the row displays, while a search result is passed on as
    // m_strUserName.
    CLCBase* row = CLCBase::AsControl(static_cast<CCObject*>(p1));
    auto* name = row ? dynamic_cast<CLCText*>(row->FindByName(kName)) : nullptr;
    if (name == nullptr)
        return false;
    const std::string picked = name->GetDisplayText();
    vqWeChatDetailRemindCallback* callback = m_pCallback;
    // Cleared before the call, so a pick made while the callback runs finds no callback left.
    m_pCallback = nullptr;
    if (callback)
        callback->onRemindPicked(picked);
    pop();
    return true;
}

bool vqWeChatDetailRemindScene::OnCancel(int id, void*, void*, void*) {
    if (id != CLCButton::kEventClicked)
        return false;
    pop();
    return true;
}

bool vqWeChatDetailRemindScene::OnSearch(int id, void*, void*, void*) {
    if (id != CLCButton::kEventClicked)
        return false;
    if (CCScene* search = vqWeChatSearchRemindScene::scene()) {
        // The search screen sits in its scene's user data; with this target set, its result
        // arrives in onSearchResultPicked.
        static_cast<vqWeChatSearchRemindScene*>(search->getUserData())->setTarget(this);
        CCDirector::sharedDirector()->pushScene(search);
    }
    return true;
}

void vqWeChatDetailRemindScene::onSearchResultPicked(uint32_t userId, bool) {
    // Without a waiting callback or a matching member nothing is reported and no screen is closed.
    CGroupInfo* zone = m_pCallback ? vqChatEntry::CurrentZoneWithMembers() : nullptr;
    CGroupUserInfo* member = zone ? zone->FindMember(static_cast<int>(userId)) : nullptr;
    if (member == nullptr)
        return;
    vqWeChatDetailRemindCallback* callback = m_pCallback;
    m_pCallback = nullptr;
    callback->onRemindPicked(vqChatTexts::ShownText(member->m_strUserName, vqChatTexts::LineBreaks::Drop));
    // The search screen, then this one.
    CCDirector* director = CCDirector::sharedDirector();
    // This screen's scene must lie directly below the top one. With four scenes it is at index 2,
    // and popping to level 2 leaves the two lowest. The count must exceed 2 because popping to
    // level 0 would end the director.
    if (director->getSceneStackCount() > 2 &&
        director->getSceneStackLevelScene(director->getSceneStackCount() - 2) == getParent())
        director->popToSceneStackLevel(director->getSceneStackCount() - 2);
}

void vqWeChatDetailRemindScene::keyBackClicked() {
    pop();
}

void vqWeChatDetailRemindScene::pop() {
    vqChatEntry::PopScreen(this);
}
