#include "features/chat/screens/vqWeChatSearchRemindScene.h"

#include "app/public/CGroupInfo.h"
#include "app/public/CGroupUserInfo.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/chat/screens/vqChatEntry.h"
#include "features/chat/screens/vqChatSearchLine.h"
#include "features/chat/screens/vqChatTexts.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/richtext/CRichEdit.h"
#include "ui/widgets/vqListViewCellNodeData.h"

#include <cstdint>

using namespace cocos2d;

namespace {

constexpr const char* kMemberRow = "button_new_friends_0";
constexpr const char* kName = "_groupName";

}  // namespace

CCScene* vqWeChatSearchRemindScene::scene() {
    return SceneHolding(create());
}

vqWeChatSearchRemindScene::~vqWeChatSearchRemindScene() = default;

bool vqWeChatSearchRemindScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout) ||
        !m_bar.bind(this, this, event_selector(vqWeChatSearchRemindScene::OnFieldEvent),
                    event_selector(vqWeChatSearchRemindScene::OnButton),
                    event_selector(vqWeChatSearchRemindScene::OnListEvent)))
        return false;
    m_pMemberRow = m_bar.rowTemplate(kMemberRow);
    if (m_pMemberRow == nullptr || !m_pMemberRow->FindByName(kName))
        return false;
    m_bar.list->listView->SetDelegate(this);
    return true;
}

void vqWeChatSearchRemindScene::onEnter() {
    CEasyScene::onEnter();
    m_bar.field->Focus();
}

std::string vqWeChatSearchRemindScene::shownName(const CGroupUserInfo& member, const std::string& text) {
    const bool byName = !text.empty() && member.m_strUserName.find(text) != std::string::npos;
    if (member.m_strUserName.empty() || (!byName && matches(member, text)))
        return member.m_strCardName;
    return member.m_strUserName;
}

bool vqWeChatSearchRemindScene::matches(const CGroupUserInfo& member, const std::string& text) {
    if (text.empty())
        return false;
    if (!member.m_strUserName.empty() && member.m_strUserName.find(text) != std::string::npos)
        return true;
    return !member.m_strCardName.empty() && member.m_strCardName.find(text) != std::string::npos;
}

void vqWeChatSearchRemindScene::clearResults() {
    m_results.clear();
    m_bar.list->listView->RemoveAllCells();
}

void vqWeChatSearchRemindScene::search(const std::string& text) {
    m_strKey = text;
    clearResults();
    CGroupInfo* zone = vqChatEntry::CurrentZoneWithMembers();
    if (zone) {
        for (CGroupUserInfo* member : zone->Members()) {
            if (member && matches(*member, text)) {
                m_results.push_back(member->m_nUserId);
                m_bar.list->listView->AddCell(vqListViewCellNodeData::createWithId(member->m_nUserId));
            }
        }
    }
    m_bar.empty->setVisible(m_results.empty());
    m_bar.list->listView->Reload();
}

float vqWeChatSearchRemindScene::GetCellHeight(vqListViewCellNodeData*) {
    return m_pMemberRow->getContentSize().height;
}

CCNode* vqWeChatSearchRemindScene::CreateCellNode(vqListViewCellNodeData* data) {
    CGroupInfo* zone = vqChatEntry::CurrentZoneWithMembers();
    CGroupUserInfo* member = zone ? zone->FindMember(static_cast<int>(data->GetId())) : nullptr;
    CLCBase* row = member ? CLCBase::Clone(m_pMemberRow) : nullptr;
    if (row == nullptr)
        return nullptr;
    row->setVisible(true);
    row->setTag(member->m_nUserId);
    if (auto* logo = dynamic_cast<CLCImage*>(row->FindByName("_groupImage")))
        logo->SetUserLogo(member->m_nUserId, false);
    CLCBase* label = row->FindByName(kName);
    const std::string name =
        vqChatTexts::ShownText(shownName(*member, m_strKey), vqChatTexts::LineBreaks::Drop);
    auto* text = dynamic_cast<CLCText*>(label);
    vqChatSearchLine::Show(label, name, m_strKey, text ? text->textColor : ccc3(33, 33, 33));
    return row;
}

// Rows keep the order they were added in, the member list's.
int vqWeChatSearchRemindScene::CompareCellData(vqListViewCellNodeData* a, vqListViewCellNodeData* b) {
    return a->Compare(b);
}

bool vqWeChatSearchRemindScene::OnFieldEvent(int id, void*, void*, void*) {
    const std::string text = m_bar.text();
    if (id == CLCEdit::kEventChanged) {
        m_bar.clear->setVisible(!text.empty());
        if (text.empty()) {
            clearResults();
            m_bar.empty->setVisible(false);
        } else {
            search(text);
        }
        return true;
    }
    if (id == CRichEdit::kEventEnter) {
        search(text);
        return true;
    }
    return false;
}

bool vqWeChatSearchRemindScene::OnButton(int id, void*, void*, void* userData) {
    if (id != CLCButton::kEventClicked)
        return false;
    if (reinterpret_cast<intptr_t>(userData) == vqChatSearchBar::kCancel) {
        pop();
        return true;
    }
    m_bar.clearField();
    clearResults();
    return true;
}

bool vqWeChatSearchRemindScene::OnListEvent(int id, void* p1, void*, void*) {
    if (id != CListView::kOwnerTap)
        return false;
    auto* row = static_cast<CCNode*>(p1);
    const int userId = row ? row->getTag() : 0;
    if (userId > 0 && m_pTarget)
        m_pTarget->onSearchResultPicked(userId, false);
    return true;
}

void vqWeChatSearchRemindScene::keyBackClicked() {
    pop();
}

void vqWeChatSearchRemindScene::pop() {
    vqChatEntry::PopScreen(this);
}
