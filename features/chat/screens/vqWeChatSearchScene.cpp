/*
 * Searches contacts, group members and stored text messages for a typed text and lists the hits in
 * sections, each under a header row. Search() turns hits into entries of m_rows, whose index is
 * both the cell id and the row's tag; the list then asks CreateCellNode() for nodes, and a tap
 * leads through TakeHit() to a chat, the delegate or the result screen. Found records are kept in
 * m_found by session key, which the session rows refer to, so m_rows, m_found and the list's cells
 * must be cleared together. In conversation mode only the current session's records are searched.
 */
#include "features/chat/screens/vqWeChatSearchScene.h"

#include "app/public/CFriendUserInfo.h"
#include "app/public/CGroupInfo.h"
#include "app/public/CGroupUserInfo.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqText.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/chat/core/vqIMRecordItemInfo.h"
#include "features/chat/core/vqIMSessionItemInfo.h"
#include "features/chat/core/vqWeChatContentBaseInfor.h"
#include "features/chat/screens/vqChatEntry.h"
#include "features/chat/screens/vqChatSearchLine.h"
#include "features/chat/screens/vqChatTexts.h"
#include "features/chat/screens/vqSearchResultTouchDelegate.h"
#include "features/chat/screens/vqWeChatSearchResultScene.h"
#include "features/chat/vqImServiceObject.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/richtext/CRichEdit.h"
#include "ui/widgets/vqListViewCellNodeData.h"

#include <cstdint>

using namespace cocos2d;

namespace {

// The templates by row kind, in the order of vqWeChatSearchScene::RowKind.
constexpr const char* kTemplates[] = {"Panel_19_0", "button_new_friends_0", "Panel_19_1", "panel_search_0_0",
                                      "Panel_19",   "panel_search_0"};
// The store's text messages.
constexpr int kTextChat = 1;

std::string shown(const std::string& text) {
    return vqChatTexts::ShownText(text, vqChatTexts::LineBreaks::Drop);
}

void setPlain(CLCBase* field, const std::string& text) {
    // A missing field or one that is not a text label is skipped, so callers can pass the result
    // of FindByName() unchecked.
    if (auto* label = dynamic_cast<CLCText*>(field))
        label->SetText(vqChatSearchLine::Fit(shown(text), field).c_str());
}

void setLogo(CLCBase* row, const char* name, int id, bool isGroup) {
    if (auto* logo = dynamic_cast<CLCImage*>(row->FindByName(name)))
        logo->SetUserLogo(id, isGroup);
}

// The line of a session with one found record: unread count, the sender unless it is the user, and the
// record's summary.
std::string previewLine(vqIMSessionItemInfo* session, vqIMRecordItemInfo* record) {
    // An own record gets an empty sender here, unlike the result screen, which puts in the user's
    // own name.
    const std::string sender = record->isMine() ? std::string() : vqChatEntry::SenderDisplayName(record);
    return vqChatTexts::Summary(session->m_nUnread, sender, record->getContent());
}

// Drops the one reference that the map owns for each record, then empties it so that no released
// pointer stays behind.
void releaseRecords(std::map<std::string, std::vector<vqIMRecordItemInfo*>>* found) {
    for (auto& [key, records] : *found) {
        for (vqIMRecordItemInfo* record : records)
            record->release();
    }
    found->clear();
}

}  // namespace

CCScene* vqWeChatSearchScene::scene() {
    return SceneHolding(create());
}

CCScene* vqWeChatSearchScene::sceneInConversation() {
    // If no screen could be made, the null is passed on to SceneHolding() and the mode is not set.
    vqWeChatSearchScene* screen = create();
    if (screen)
        screen->setInConversation(true);
    return SceneHolding(screen);
}

vqWeChatSearchScene::~vqWeChatSearchScene() {
    releaseRecords(&m_found);
    CC_SAFE_RELEASE(m_pDelegateHolder);
}

bool vqWeChatSearchScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout) ||
        !m_bar.bind(this, this, event_selector(vqWeChatSearchScene::OnSearchEditEvent),
                    event_selector(vqWeChatSearchScene::OnButton),
                    event_selector(vqWeChatSearchScene::OnListEvent)))
        return false;
    // The row kinds serve as indexes into both arrays, so the enum and kTemplates must keep the
    // same order, from kContactsHeader up to kSession. A new kind needs its template name at the
    // same place.
    for (int kind = kContactsHeader; kind <= kSession; ++kind)
        m_templates[kind] = m_bar.rowTemplate(kTemplates[kind]);
    m_bar.list->listView->SetDelegate(this);
    return true;
}

void vqWeChatSearchScene::onEnter() {
    CEasyScene::onEnter();
    m_bar.field->Focus();
}

void vqWeChatSearchScene::keyBackClicked() {
    vqChatEntry::PopScreen(this);
}

void vqWeChatSearchScene::setResultDelegate(vqSearchResultTouchDelegate* delegate, CCObject* holder) {
    // The new holder is retained before the old one is released, so setting the same holder twice
    // does not destroy it. It has to keep the plain delegate pointer valid.
    CC_SAFE_RETAIN(holder);
    CC_SAFE_RELEASE(m_pDelegateHolder);
    m_pDelegateHolder = holder;
    m_pDelegate = delegate;
}

void vqWeChatSearchScene::clearResults() {
    // The cells go first because their ids are indexes into m_rows, and the session rows in turn
    // name keys of m_found.
    m_bar.list->listView->RemoveAllCells();
    m_rows.clear();
    releaseRecords(&m_found);
}

void vqWeChatSearchScene::addRow(const Row& row) {
    m_rows.push_back(row);
    // The row is stored before its cell is added, so the id already points to a valid entry: the
    // first row gets 0, the second 1.
    m_bar.list->listView->AddCell(
        vqListViewCellNodeData::createWithId(static_cast<int64_t>(m_rows.size() - 1)));
}

void vqWeChatSearchScene::Search(const std::string& text) {
    // The text is stored before the searches because they read it from m_strText; the rows built
    // later use it again to colour the match.
    m_strText = text;
    // The upper-case copy is made once here and handed to the contact and member searches, which
    // pass it to Matches() next to the typed text. The store search gets the typed text alone.
    std::string upper = text;
    vq_to_upper(&upper);
    clearResults();
    // The order of the calls is the order of the sections: contacts, members, records.
    // Conversation mode skips the first two and searches the store even when m_bSearchRecords is
    // off.
    if (!m_bInConversation) {
        if (m_bSearchContacts)
            searchContacts(upper);
        if (m_bSearchGroups)
            searchMembers(upper);
    }
    if (m_bInConversation || m_bSearchRecords)
        searchStore();
    m_bar.empty->setVisible(m_rows.empty());
    // The list is reloaded and scrolled back once, after all rows are in, so a new search starts
    // at its top.
    m_bar.list->listView->Reload();
    m_bar.list->listView->ScrollToBeginning(false);
}

void vqWeChatSearchScene::searchContacts(const std::string& upper) {
    bool first = true;
    for (CFriendUserInfo* friendInfo : GetSessionDataServices().GetFriendList()) {
        if (friendInfo == nullptr || !vqChatSearchLine::Matches(friendInfo->m_strUserName, m_strText, upper))
            continue;
        // std::exchange returns the old value and sets false, so the header is added just before
        // the first hit and not at all without one. Two hits give three rows: header, contact,
        // contact.
        if (std::exchange(first, false))
            addRow({kContactsHeader});
        addRow({kContact, friendInfo->m_nUserId});
    }
}

// A user in several zones is listed once for each; the user's own membership counts too.
void vqWeChatSearchScene::searchMembers(const std::string& upper) {
    bool first = true;
    for (CGroupInfo* zone : GetSessionDataServices().GetZoneList()) {
        // Zones whose members cannot be loaded from the cache are passed over, so their members do
        // not turn up in the results.
        if (zone == nullptr || !zone->LoadMembersFromCache())
            continue;
        for (CGroupUserInfo* member : zone->Members()) {
            // A hit in either name is enough, and a member with hits in both still gets a single
            // row for this zone.
            if (member == nullptr || (!vqChatSearchLine::Matches(member->m_strUserName, m_strText, upper) &&
                                      !vqChatSearchLine::Matches(member->m_strCardName, m_strText, upper)))
                continue;
            if (std::exchange(first, false))
                addRow({kMembersHeader});
            // The zone id is kept with the user id because the same user may be listed for other
            // zones; the row and the tap both need the zone.
            addRow({kMember, member->m_nUserId, zone->m_nZoneId});
        }
    }
}

void vqWeChatSearchScene::searchStore() {
    vqImServiceObject* service = vqChatEntry::GetImService();
    if (service == nullptr)
        return;
    // The key is copied into a local string so that the pointer from c_str() stays valid during
    // the call. Outside a conversation a null pointer is passed instead of a key.
    const std::string session = m_bInConversation ? vqChatEntry::GetCurrentSessionKey() : std::string();
    std::vector<vqIMRecordItemInfo*> records;
    service->searchRecords(m_bInConversation ? session.c_str() : nullptr, kTextChat, m_strText.c_str(),
                           &records);
    // The records are stored without a retain: the references that came with the result now belong
    // to m_found and are released by releaseRecords(). Hits of sessions A, B, A become two
    // entries, A with two records and B with one.
    for (vqIMRecordItemInfo* record : records)
        m_found[record->m_strSessionId].push_back(record);
    if (m_found.empty())
        return;
    addRow({kRecordsHeader});
    // The map yields its keys in sorted order, so sessions are listed by key and not by time. Each
    // row holds a copy of the key, not a pointer to the records.
    for (const auto& [key, found] : m_found)
        addRow({kSession, 0, 0, key});
}

CLCBase* vqWeChatSearchScene::templateOf(RowKind kind) const {
    return m_templates[kind];
}

float vqWeChatSearchScene::GetCellHeight(vqListViewCellNodeData* data) {
    const auto at = static_cast<size_t>(data->GetId());
    // The height is read from the template, so it is known before any node is built. An id outside
    // m_rows gives 0.
    return at < m_rows.size() ? templateOf(m_rows[at].kind)->getContentSize().height : 0;
}

CCNode* vqWeChatSearchScene::CreateCellNode(vqListViewCellNodeData* data) {
    const auto at = static_cast<size_t>(data->GetId());
    if (at >= m_rows.size())
        return nullptr;
    const Row& row = m_rows[at];
    CCNode* node = nullptr;
    // Contacts, members and sessions are filled in by their own methods; the headers need no data
    // and are plain clones of their template.
    switch (row.kind) {
        case kContact:
            node = CreateContactRow(row);
            break;
        case kMember:
            node = CreateGroupMemberRow(row);
            break;
        case kSession:
            node = CreateSessionRow(row);
            break;
        default:
            node = CLCBase::Clone(templateOf(row.kind));
            break;
    }
    if (node) {
        node->setVisible(true);
        // The tag carries the row index to OnListEvent(). It is set here, in one place, for all
        // kinds.
        node->setTag(static_cast<int>(at));
    }
    return node;
}

// Rows keep the order of the search.
int vqWeChatSearchScene::CompareCellData(vqListViewCellNodeData* a, vqListViewCellNodeData* b) {
    return a->GetId() < b->GetId() ? -1 : (a->GetId() > b->GetId() ? 1 : 0);
}

CCNode* vqWeChatSearchScene::CreateContactRow(const Row& row) {
    CLCBase* node = CLCBase::Clone(templateOf(kContact));
    if (node == nullptr)
        return nullptr;
    setLogo(node, "_groupImage", row.userId, false);
    if (CLCBase* name = node->FindByName("_groupName")) {
        // The name shown and coloured is the display name looked up by id, while the search
        // compared m_strUserName.
        const std::string fitted =
            vqChatSearchLine::Fit(shown(vqChatEntry::DisplayName(row.userId, false)), name);
        auto* label = dynamic_cast<CLCText*>(name);
        vqChatSearchLine::Show(name, fitted, m_strText, label ? label->textColor : ccc3(33, 33, 33));
    }
    return node;
}

CCNode* vqWeChatSearchScene::CreateGroupMemberRow(const Row& row) {
    // A row holds ids only, so the zone and the member are looked up again for each build; if
    // either is gone, no node is made.
    CGroupInfo* zone = GetSessionDataServices().FindZone(row.zoneId);
    CGroupUserInfo* member = zone ? zone->FindMember(row.userId) : nullptr;
    CLCBase* node = member ? CLCBase::Clone(templateOf(kMember)) : nullptr;
    if (node == nullptr)
        return nullptr;
    setLogo(node, "_userImage", row.zoneId, true);
    if (CLCBase* group = node->FindByName("TextField_35")) {
        const std::string zoneName =
            zone->m_strZoneName.empty() ? zone->GetDisplayName() : zone->m_strZoneName;
        // The zone name is fitted before the member count is appended, so shortening a long name
        // cannot cut off the count.
        std::string line = vqChatSearchLine::Fit(shown(zoneName), group);
        if (zone->MembersLoaded()) {
            std::string count;
            FormatRscString(&count, "@chat_search_user_count", static_cast<int>(zone->Members().size()));
            line += count;
        }
        vqChatSearchLine::Show(group, line, m_strText, vqChatSearchLine::kOtherColour);
    }
    if (CLCBase* names = node->FindByName("TextField_40")) {
        const std::string user = shown(member->m_strUserName);
        const std::string card = shown(member->m_strCardName);
        std::string line;
        // A member without a card name is named once, by the user name.
        if (!user.empty() && !card.empty() && user != card) {
            // Both names are given when they are non-empty and differ in their shown form: the
            // card name goes in first, the user name second. The combined line is fitted
            // afterwards, as a whole.
            FormatRscString(&line, "@chat_search_resultgroupnick_count", card.c_str(), user.c_str());
            line = vqChatSearchLine::Fit(line, names);
        } else {
            FormatRscString(&line, "@chat_search_resultgroup_count", user.c_str());
        }
        vqChatSearchLine::Show(names, line, m_strText, vqChatSearchLine::kOtherColour);
    }
    return node;
}

CCNode* vqWeChatSearchScene::CreateSessionRow(const Row& row) {
    auto found = m_found.find(row.sessionKey);
    vqIMSessionItemInfo* session = vqChatEntry::FindChatSession(row.sessionKey);
    // Without a session to describe or records to show, no node is made. The checks below may
    // therefore rely on at least one record.
    if (found == m_found.end() || found->second.empty() || session == nullptr)
        return nullptr;
    CLCBase* node = CLCBase::Clone(templateOf(kSession));
    if (node == nullptr)
        return nullptr;
    uint32_t peer = 0;
    bool group = false;
    vqChatEntry::GetChatSessionPeer(session, &peer, &group);
    const std::vector<vqIMRecordItemInfo*>& records = found->second;
    setLogo(node, "_userImage", static_cast<int>(peer), group);
    // The time is that of the first record in the order the store returned them; nothing is sorted
    // on this screen.
    if (auto* time = dynamic_cast<CLCText*>(node->FindByName("teme")))
        time->SetText(vqChatTexts::RowTimeText(records.front()->m_nTs).c_str());
    setPlain(node->FindByName("_UserNickName"), vqChatEntry::DisplayName(static_cast<int>(peer), group));
    if (CLCBase* preview = node->FindByName("TextField_40")) {
        // A single hit shows its own text with the match coloured. Several are summed up as a
        // number, so 4 records give the count text for 4, without colouring.
        if (records.size() == 1) {
            const std::string line = vqChatSearchLine::Fit(previewLine(session, records.front()), preview);
            vqChatSearchLine::Show(preview, line, m_strText, vqChatSearchLine::kOtherColour);
        } else {
            std::string count;
            FormatRscString(&count, "@chat_history_count", static_cast<int>(records.size()));
            setPlain(preview, count);
        }
    }
    return node;
}

bool vqWeChatSearchScene::OnSearchEditEvent(int id, void*, void*, void*) {
    const std::string text = m_bar.text();
    // While typing, the text is searched as it stands, blanks included, and an emptied field
    // clears the list at once.
    if (id == CLCEdit::kEventChanged) {
        m_bar.clear->setVisible(!text.empty());
        if (text.empty())
            clearResults();
        else
            Search(text);
        return true;
    }
    if (id == CRichEdit::kEventEnter) {
        // Enter searches the text without its surrounding blanks. If nothing is left, the current
        // results stay and the event still counts as handled.
        const std::string trimmed = vqChatTexts::TrimBlanks(text);
        if (!trimmed.empty())
            Search(trimmed);
        return true;
    }
    return false;
}

bool vqWeChatSearchScene::OnButton(int id, void*, void*, void* userData) {
    // The bar works out what the button press means; the screen adds only the clearing of its
    // results and reports the event as unhandled when the step is None.
    const vqChatSearchBar::ButtonStep step = m_bar.buttonStep(id, userData, this);
    if (step == vqChatSearchBar::ButtonStep::Clear)
        clearResults();
    return step != vqChatSearchBar::ButtonStep::None;
}

bool vqWeChatSearchScene::OnListEvent(int id, void* p1, void*, void*) {
    if (id != CListView::kOwnerTap)
        return false;
    auto* node = static_cast<CCNode*>(p1);
    // Nodes without a tag carry -1 in cocos2d and are ignored, so the cast to size_t never sees a
    // negative number.
    if (node && node->getTag() >= 0)
        TakeHit(static_cast<size_t>(node->getTag()));
    return true;
}

void vqWeChatSearchScene::TakeHit(size_t at) {
    if (at >= m_rows.size())
        return;
    // The row is copied because opening a chat or calling the delegate runs other code, and a
    // reference into m_rows would dangle if the rows were cleared meanwhile.
    const Row row = m_rows[at];
    if (row.kind == kContact && m_bSearchContacts) {
        if (m_pDelegate)
            m_pDelegate->onSearchResultPicked(static_cast<uint32_t>(row.userId), false);
        else
            vqChatEntry::OpenChatWithUser(static_cast<uint32_t>(row.userId));
    } else if (row.kind == kMember && m_bSearchGroups) {
        // A member hit leads to the group and not to the member: the zone id is passed on, with
        // true marking it as a group. Header rows match none of the branches, so tapping them does
        // nothing.
        if (m_pDelegate)
            m_pDelegate->onSearchResultPicked(static_cast<uint32_t>(row.zoneId), true);
        else
            vqChatEntry::OpenChatBySessionId(static_cast<uint32_t>(row.zoneId), false, 0);
    } else if (row.kind == kSession && (m_bSearchRecords || m_bInConversation)) {
        takeRecords(row);
    }
}

void vqWeChatSearchScene::takeRecords(const Row& row) {
    auto found = m_found.find(row.sessionKey);
    vqIMSessionItemInfo* session = vqChatEntry::FindChatSession(row.sessionKey);
    if (found == m_found.end() || found->second.empty() || session == nullptr)
        return;
    // This copies the pointers but adds no references; m_found still owns the records, and
    // SetResults() retains them for the new screen.
    const std::vector<vqIMRecordItemInfo*> records = found->second;
    if (records.size() > 1) {
        vqWeChatSearchResultScene* screen = vqWeChatSearchResultScene::create();
        if (screen == nullptr)
            return;
        screen->setInConversation(m_bInConversation);
        screen->SetResults(m_strText, session, records);
        // The result screen gets the same delegate together with its holder and retains the holder
        // itself, so a pick there reaches the same opener.
        screen->setResultDelegate(m_pDelegate, m_pDelegateHolder);
        CCDirector::sharedDirector()->pushScene(SceneHolding(screen));
        return;
    }
    // With one record the result screen is skipped, so it is not on the stack and kSearchScreens,
    // one less than kResultScreens, is the number to close.
    vqWeChatSearchResultScene::OpenRecord(records.front(), session, m_pDelegate, m_bInConversation,
                                          vqWeChatSearchResultScene::kSearchScreens);
}
