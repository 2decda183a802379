/*
 * Shows the found records of one session as a list and acts on the one that is tapped.
 * SetResults() takes references to the session and the records, sorts the records and fills the
 * list with cells whose id is the index into m_records. That index also becomes the row's tag, so
 * a tap travels from OnListEvent() through TakeRecord() to OpenRecord(). OpenRecord() is static,
 * so a caller with a single record can use it without creating this screen.
 */
#include "features/chat/screens/vqWeChatSearchResultScene.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/chat/core/vqIMRecordItemInfo.h"
#include "features/chat/core/vqIMSessionItemInfo.h"
#include "features/chat/screens/vqChatEntry.h"
#include "features/chat/screens/vqChatSearchLine.h"
#include "features/chat/screens/vqChatTexts.h"
#include "features/chat/screens/vqSearchResultTouchDelegate.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/vqListViewCellNodeData.h"

#include <algorithm>
#include <cstdint>

using namespace cocos2d;

namespace {

std::string shown(const std::string& text) {
    return vqChatTexts::ShownText(text, vqChatTexts::LineBreaks::Drop);
}

// The sender as the preview names it: the user's own name for the user's records.
std::string senderOf(vqIMRecordItemInfo* record) {
    // Another member's record is named through the chat's display name. For an own record with no
    // logged-in user the sender stays empty.
    if (!record->isMine())
        return vqChatEntry::SenderDisplayName(record);
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return user ? user->m_strUserName : std::string();
}

// Pops the screens a hit closes, never the last scene.
void popScreens(int count) {
    CCDirector* director = CCDirector::sharedDirector();
    // The count is an upper limit: asked for 3 with 5 scenes on the stack, this leaves 2; with 3
    // on the stack it stops after two pops.
    for (int i = 0; i < count && director->getSceneStackCount() > 1; ++i)
        director->popScene();
}

}  // namespace

CCScene* vqWeChatSearchResultScene::scene() {
    return SceneHolding(create());
}

vqWeChatSearchResultScene::~vqWeChatSearchResultScene() {
    releaseRecords();
    CC_SAFE_RELEASE(m_pRow);
    CC_SAFE_RELEASE(m_pSession);
    CC_SAFE_RELEASE(m_pDelegateHolder);
}

bool vqWeChatSearchResultScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    m_pTitle = dynamic_cast<CLCText*>(FindControl("top_z"));
    m_pCount = dynamic_cast<CLCText*>(FindControl("Label_48"));
    m_pList = dynamic_cast<CLCListView*>(FindControl("ListView_15"));
    CLCBase* back = CLCBase::AsControl(FindControl("return"));
    // The row is taken out of the list to serve as the template that CreateCellNode() clones. This
    // object holds a reference to it until the destructor.
    m_pRow = m_pList ? CLCBase::TakeOut(m_pList->FindByName("button_new_friends")) : nullptr;
    // The title is left out of this check, since it may be missing from the layout; its one use
    // tests for null. The other widgets are used later without a test, so init() must fail without
    // them.
    if (!m_pCount || !m_pList || !m_pList->listView || !back || !m_pRow) {
        CCLog("chat: %s lacks its widgets", kLayout);
        return false;
    }
    back->event.SetHandler(this, event_selector(vqWeChatSearchResultScene::OnBack), nullptr);
    m_pList->listView->SetDelegate(this);
    m_pList->event.SetHandler(this, event_selector(vqWeChatSearchResultScene::OnListEvent), nullptr);
    return true;
}

void vqWeChatSearchResultScene::keyBackClicked() {
    vqChatEntry::PopScreen(this);
}

bool vqWeChatSearchResultScene::OnBack(int id, void*, void*, void*) {
    if (id == CLCButton::kEventClicked)
        vqChatEntry::PopScreen(this);
    return true;
}

void vqWeChatSearchResultScene::setResultDelegate(vqSearchResultTouchDelegate* delegate, CCObject* holder) {
    // Retaining before releasing keeps the holder alive when the same one is set again. The
    // delegate itself is a plain pointer, so the holder has to be what keeps it valid.
    CC_SAFE_RETAIN(holder);
    CC_SAFE_RELEASE(m_pDelegateHolder);
    m_pDelegateHolder = holder;
    m_pDelegate = delegate;
}

void vqWeChatSearchResultScene::releaseRecords() {
    for (vqIMRecordItemInfo* record : m_records)
        record->release();
    m_records.clear();
}

void vqWeChatSearchResultScene::SetResults(const std::string& text, vqIMSessionItemInfo* session,
                                           const std::vector<vqIMRecordItemInfo*>& records) {
    // With nothing to show, the earlier session, text and rows stay as they were.
    if (session == nullptr || records.empty())
        return;
    // The new session is retained before the old one is released, so passing the session already
    // held is harmless.
    session->retain();
    CC_SAFE_RELEASE(m_pSession);
    m_pSession = session;
    m_strText = text;
    releaseRecords();
    for (vqIMRecordItemInfo* record : records) {
        if (record == nullptr)
            break;
        record->retain();
        m_records.push_back(record);
    }
    // Sorting has to come before FillList(), which fixes the indexes as cell ids. Records of equal
    // time keep the order they came in: times 10, 30, 30 become 30, 30, 10, with the two 30s in
    // their first order.
    std::stable_sort(m_records.begin(), m_records.end(),
                     [](vqIMRecordItemInfo* a, vqIMRecordItemInfo* b) { return a->m_nTs > b->m_nTs; });
    FillList();
}

void vqWeChatSearchResultScene::FillList() {
    CListView* list = m_pList->listView;
    list->RemoveAllCells();
    std::string count;
    FormatRscString(&count, "@chat_history_result_count", static_cast<int>(m_records.size()),
                    shown(m_strText).c_str());
    m_pCount->SetText(count.c_str());
    for (size_t i = 0; i < m_records.size(); ++i)
        list->AddCell(vqListViewCellNodeData::createWithId(static_cast<int64_t>(i)));
    list->Reload();
}

vqIMRecordItemInfo* vqWeChatSearchResultScene::recordOf(vqListViewCellNodeData* data) const {
    // Null data is given the index one past the end, and a negative id turns into a huge size_t,
    // so both fail the range check and yield null.
    const auto at = data ? static_cast<size_t>(data->GetId()) : m_records.size();
    return at < m_records.size() ? m_records[at] : nullptr;
}

float vqWeChatSearchResultScene::GetCellHeight(vqListViewCellNodeData*) {
    return m_pRow->getContentSize().height;
}

CCNode* vqWeChatSearchResultScene::CreateCellNode(vqListViewCellNodeData* data) {
    vqIMRecordItemInfo* record = recordOf(data);
    CLCBase* row = record ? CLCBase::Clone(m_pRow) : nullptr;
    if (row == nullptr)
        return nullptr;
    row->setVisible(true);
    // OnListEvent() reads this tag back as the index of the tapped record.
    row->setTag(static_cast<int>(data->GetId()));
    uint32_t peer = 0;
    bool group = false;
    // m_pSession is set here: cells are added only by FillList(), which runs after SetResults()
    // has stored the session.
    vqChatEntry::GetChatSessionPeer(m_pSession, &peer, &group);
    if (auto* logo = dynamic_cast<CLCImage*>(row->FindByName("_userImage")))
        logo->SetUserLogo(static_cast<int>(peer), group);
    if (auto* time = dynamic_cast<CLCText*>(row->FindByName("teme")))
        time->SetText(vqChatTexts::RowTimeText(record->m_nTs).c_str());
    const std::string name = shown(vqChatEntry::DisplayName(static_cast<int>(peer), group));
    if (auto* label = dynamic_cast<CLCText*>(row->FindByName("_UserNickName")))
        label->SetText(vqChatSearchLine::Fit(name, label).c_str());
    // The screen's title is set while a row is built. All rows belong to the same session, so each
    // one writes the same name.
    if (m_pTitle)
        m_pTitle->SetText(vqChatSearchLine::Fit(name, m_pTitle).c_str());
    if (CLCBase* preview = row->FindByName("_UserSchool")) {
        // The line is cut to the label's width first and the match is searched in the result, so a
        // match that falls in the cut part is not coloured.
        const std::string line = vqChatSearchLine::Fit(
            vqChatTexts::Summary(m_pSession->m_nUnread, senderOf(record), record->getContent()), preview);
        vqChatSearchLine::Show(preview, line, m_strText, vqChatSearchLine::kOtherColour);
    }
    return row;
}

// Rows stay newest first, the order the records were put in.
int vqWeChatSearchResultScene::CompareCellData(vqListViewCellNodeData* a, vqListViewCellNodeData* b) {
    // Comparing the 64-bit ids instead of returning their difference avoids narrowing it to int.
    return a->GetId() < b->GetId() ? -1 : (a->GetId() > b->GetId() ? 1 : 0);
}

bool vqWeChatSearchResultScene::OnListEvent(int id, void* p1, void*, void*) {
    if (id != CListView::kOwnerTap)
        return false;
    auto* node = static_cast<CCNode*>(p1);
    // A cocos2d node that was never given a tag has -1, which is ignored here; the tap still
    // counts as handled.
    if (node && node->getTag() >= 0)
        TakeRecord(static_cast<size_t>(node->getTag()));
    return true;
}

void vqWeChatSearchResultScene::TakeRecord(size_t at) {
    // This screen lies above the search, so one screen more is closed than for a hit taken in the
    // search itself.
    if (at < m_records.size())
        OpenRecord(m_records[at], m_pSession, m_pDelegate, m_bInConversation, kResultScreens);
}

void vqWeChatSearchResultScene::OpenRecord(vqIMRecordItemInfo* record, vqIMSessionItemInfo* session,
                                           vqSearchResultTouchDelegate* delegate, bool inConversation,
                                           int popCount) {
    if (record == nullptr || session == nullptr)
        return;
    uint32_t peer = 0;
    bool group = false;
    vqChatEntry::GetChatSessionPeer(session, &peer, &group);
    // The delegate goes first, even in conversation mode: it gets the peer and not the record, and
    // closing screens is left to it.
    if (delegate) {
        delegate->onSearchResultPicked(peer, group);
        return;
    }
    if (inConversation) {
        // The record is handed over before the pops, while the screen that holds a reference to it
        // is still on the stack.
        vqChatEntry::SetOpenAtRecord(record);
        popScreens(popCount);
        return;
    }
    const bool opened =
        group ? vqChatEntry::OpenChatBySessionId(peer, false, 0) : vqChatEntry::OpenChatWithUser(peer);
    // The record is marked only after the chat has opened, so a failed opening leaves no target
    // behind.
    if (opened)
        vqChatEntry::SetOpenAtRecord(record);
}
