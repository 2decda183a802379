/*
 * Drives the home tab that lists the user's conversations. init loads the layout and binds
 * widgets, and the first onEnter builds one list row per session with stored records; a row's data
 * holds just the session key, and the session is looked up again whenever it is needed. The list
 * calls back for heights, nodes and order, while service events add, refresh or remove rows.
 * Touches go through OnListEvent to the swipe tracker, which decides between opening the
 * conversation and revealing the row's buttons. m_shown mirrors the keys in the list, and
 * m_pOpenRow names the row slid open.
 */
#include "features/chat/screens/vqWeChatScene.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppReturnBufs.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqContactsServices.h"
#include "app/public/vqSessionDataServices.h"
#include "app/public/vqAppSettings.h"
#include "app/public/vqShellApp.h"
#include "base/vqJson.h"
#include "engine/core/actions/CCActionInterval.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCString.h"
#include "engine/core/CCTouch.h"
#include "features/chat/core/vqIMRecordItemInfo.h"
#include "features/chat/core/vqIMRecordList.h"
#include "features/chat/core/vqIMSessionItemInfo.h"
#include "features/chat/core/vqIMSessionList.h"
#include "features/chat/core/vqWeChatContentBaseInfor.h"
#include "features/chat/screens/vqChatEntry.h"
#include "features/chat/screens/vqWeChatSearchScene.h"
#include "features/chat/screens/vqChatTexts.h"
#include "features/chat/vqChatFeature.h"
#include "features/chat/vqImServiceObject.h"
#include "runtime/CGlobalEvent.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CReminderNode.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/CListViewCellInfo.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/vqListViewCellNodeData.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>

using namespace cocos2d;

namespace {

constexpr int kSearchPriority = -100;
// The open add menu lies over the search bar and the rows, so it sees touches before them.
constexpr int kMenuPriority = -110;
constexpr int kAddPriority = -20;
// The rows scroll under the title bar and the icon bar, which take their own taps first.
constexpr int kBarPriority = -10;

constexpr int kHomeTab = 0;
constexpr int kPupilType = 1;
constexpr const char* kSlider = "button_new_friends";
constexpr const char* kReadBox = "CheckBox_tag";
constexpr const char* kDelete = "button_delete_friends";
constexpr const char* kAvatar = "_userImage";
constexpr const char* kName = "_UserNickName";
constexpr const char* kTime = "teme";
constexpr const char* kMention = "_UserSchool";
constexpr const char* kSummary = "TextField_52";
constexpr ccColor3B kSummaryColour{142, 142, 147};
enum RowButton { kToggleRead = 1, kDeleteRow = 2 };
// The values index kMenuButtons and travel as the buttons' user data, so the enum and the names
// must keep the same order.
enum MenuItem { kGroupChat = 0, kAddFriend = 1, kScan = 2 };
constexpr const char* kMenuButtons[] = {"Button_group_chat", "Button_add_ friend", "Button_sweep_the_yard"};
// Users of these types (pupils, parents) may not start group chats.
constexpr int kPupilUser = 1;
constexpr int kParentUser = 2;
// Where friends may not be added: a pupil in a class of the province, a parent in a parents' class of it.
constexpr int kNoFriendsProvince = 440000;
constexpr int kClassForm = 201;
constexpr int kParentsClassForm = 302;

// One icon of the bar at the bottom: a tap passes tab to SwitchHomeTab. Tab 1 is this screen's
// own.
struct Icon {
    const char* name;
    int tab;
    int badge;  // the home counter kind, 0 for none
};
constexpr Icon kIcons[] = {{"home", 0, 0}, {"mail", 2, 2}, {"tolmo", 1, 1}, {"friends", 3, 3}};

// The row's node while it has one (the list keeps it with the row's cell).
CCNode* nodeOf(vqListViewCellNodeData* data) {
    CListViewCellInfo* cell = data ? data->GetCellInfo() : nullptr;
    return cell ? cell->GetNode() : nullptr;
}

// Null means the cell does not stand for a conversation. The loops below rely on this to pass over
// the header and footer cells.
const std::string* keyOf(vqListViewCellNodeData* data) {
    auto* text = data ? dynamic_cast<CCString*>(data->GetObject()) : nullptr;
    return text ? &text->m_sString : nullptr;
}

// A null row gives null, so lookups can be nested, as in part(part(row, kSlider), kName), and
// checked once at the end.
CLCBase* part(CLCBase* row, const char* name) {
    return row ? row->FindByName(name) : nullptr;
}

// The layout may supply the field as a text or as an edit control; any other kind, or null, is
// left alone.
void setLabel(CLCBase* field, const std::string& text) {
    if (auto* label = dynamic_cast<CLCText*>(field))
        label->SetText(text.c_str());
    else if (auto* edit = dynamic_cast<CLCEdit*>(field))
        edit->SetPlainText(text);
}

vqShellApp* shell() {
    return vqApp::GetShellApp();
}

}  // namespace

CCScene* vqWeChatScene::scene() {
    return SceneHolding(create());
}

vqWeChatScene::~vqWeChatScene() {
    // Another instance may have registered itself since, so the entry is cleared only while it
    // still points here.
    if (vqChatFeature* feature = GetChatFeature(); feature && feature->GetHomeScreen() == this)
        feature->SetHomeScreen(nullptr);
    CC_SAFE_RELEASE(m_pRowTemplate);
    CC_SAFE_RELEASE(m_pHeader);
    CC_SAFE_RELEASE(m_pFooter);
}

bool vqWeChatScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    if (!bindWidgets()) {
        CCLog("chat: %s lacks its widgets", kLayout);
        return false;
    }
    bindIconBar();
    if (vqChatFeature* feature = GetChatFeature())
        feature->SetHomeScreen(this);
    return true;
}

bool vqWeChatScene::bindWidgets() {
    m_pList = dynamic_cast<CLCListView*>(FindControl("ListView_space"));
    // The layout's sample row leaves the list and becomes the template that CreateCellNode clones.
    // It is kept until the destructor releases it.
    m_pRowTemplate = CLCBase::TakeOut(part(m_pList, "panel"));
    m_pMenu = CLCBase::AsControl(FindControl("Panel_9"));
    CLCBase* top = CLCBase::AsControl(FindControl("top_menu"));
    CLCBase* search = CLCBase::AsControl(FindControl("panel_search"));
    CLCBase* icons = CLCBase::AsControl(FindControl("panel_icon"));
    CLCBase* add = CLCBase::AsControl(FindControl("Button_add"));
    CLCBase* slider = part(m_pRowTemplate, kSlider);
    CLCBase* readBox = part(m_pRowTemplate, kReadBox);
    CLCBase* remove = part(m_pRowTemplate, kDelete);
    // Parts without which rows cannot work are required here, so later code such as fillRow uses
    // the avatar without a check. Optional parts are tested where they are used.
    if (!m_pList || !m_pList->listView || !m_pRowTemplate || !m_pMenu || !top || !search || !icons || !add ||
        !slider || !readBox || !remove || !part(slider, kAvatar) || !part(slider, kName) || !part(slider, kSummary))
        return false;
    // The list runs under the title and search bars, so a blank first cell of their joint height
    // keeps the first row visible. The sum is cut to a whole number: 88.5 + 51 becomes 139.
    m_fHeaderHeight = static_cast<float>(static_cast<int>(top->getContentSize().height + search->getContentSize().height));
    const float listWidth = m_pList->listView->getViewSize().width;
    // Room is kept at the bottom only if the icon bar is as wide as the list, within one unit.
    // With a list 640 wide, a bar of 640 gives a footer of the bar's height and a bar of 100 gives
    // none.
    m_fFooterHeight = std::fabs(listWidth - icons->getContentSize().width) <= 1.0f ? icons->getContentSize().height : 0;
    const float scale = GetScreenStateServices().GetDesignScales().x;
    // A row opens just far enough to uncover its two buttons: widths of 80 and 90 give a reveal
    // width of 170. The threshold follows the design scale.
    m_swipe =
        vqRowSwipe(kSwipeThreshold * scale, readBox->getContentSize().width + remove->getContentSize().width);
    m_pMenu->setVisible(false);
    m_pMenu->EnsureTouchPriority(kMenuPriority);
    m_pMenu->AddTouchNode(m_pMenu, this, touchnode_selector(vqWeChatScene::OnMenuTouched), false);
    add->EnsureTouchPriority(kAddPriority);
    add->event.SetHandler(this, event_selector(vqWeChatScene::OnAdd), nullptr);
    if (CLCBase* cover = part(top, "panel_11")) {
        cover->EnsureTouchPriority(kBarPriority);
        cover->AddTouchNode(cover, nullptr, nullptr, false);
    }
    if (CLCBase* searchButton = part(search, "search")) {
        searchButton->EnsureTouchPriority(kSearchPriority);
        searchButton->event.SetHandler(this, event_selector(vqWeChatScene::OnSearch), nullptr);
    }
    for (int item = kGroupChat; item <= kScan; ++item) {
        if (CLCBase* button = part(m_pMenu, kMenuButtons[item])) {
            button->EnsureTouchPriority(kMenuPriority);
            button->event.SetHandler(this, event_selector(vqWeChatScene::OnMenuItem), reinterpret_cast<void*>(item));
        }
    }
    // From here on the list asks this scene for cell heights, nodes and order, so the template and
    // header height above must be set already.
    m_pList->listView->SetDelegate(this);
    m_pList->event.SetHandler(this, event_selector(vqWeChatScene::OnListEvent), nullptr);
    return true;
}

void vqWeChatScene::bindIconBar() {
    CLCBase* bar = CLCBase::AsControl(FindControl("panel_icon"));
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    const bool pupil = user && user->m_nUserType == kPupilType;
    for (const Icon& icon : kIcons) {
        CLCBase* plain = part(bar, icon.name);
        // Each icon exists in two looks, the second with "2" added to its name, such as "home" and
        // "home2". Pupils see the second, everybody else the first, and only the visible one is
        // wired.
        CLCBase* pupilLook = part(bar, (std::string(icon.name) + "2").c_str());
        if (plain)
            plain->setVisible(!pupil);
        if (pupilLook)
            pupilLook->setVisible(pupil);
        CLCBase* used = pupil ? pupilLook : plain;
        if (used == nullptr)
            continue;
        used->EnsureTouchPriority(kBarPriority);
        if (icon.badge != 0 && shell())
            shell()->AttachReminderNode(used, icon.badge);
        // The icon of this tab is shown as checked and gets no handler, since a tap on it has
        // nowhere to go.
        if (auto* check = dynamic_cast<CLCCheckButton*>(used); check && icon.tab == 1)
            check->SetChecked(true);
        else
            used->event.SetHandler(this, event_selector(vqWeChatScene::OnIcon), reinterpret_cast<void*>(icon.tab));
    }
}

void vqWeChatScene::onEnter() {
    const bool first = IsFirstEnter();
    // The session listener is set once and remains while another screen covers this one, so the
    // rows keep up with events. The members listener, by contrast, is added on each entry and
    // removed on each exit.
    if (first) {
        if (vqImServiceObject* service = vqChatEntry::GetImService())
            service->listener().set(
                this, static_cast<vqImServiceObject::Listener::Callback>(&vqWeChatScene::onSessionEvent), 0);
        buildList();
    } else
        sortRows(false);  // a chat put on top, or taken off, since the last entry moves to its place
    CEasyScene::onEnter();
    m_pOpenRow = nullptr;
    CGlobalEvent::AddListener(vqEvents::kMembersChanged, 0, this,
                              globalevent_selector(vqWeChatScene::onMembersChanged), nullptr);
}

void vqWeChatScene::onExit() {
    CGlobalEvent::RemoveListener(vqEvents::kMembersChanged, this,
                                 globalevent_selector(vqWeChatScene::onMembersChanged));
    CEasyScene::onExit();
}

void vqWeChatScene::onMembersChanged(int, void* p1, void*, void*) {
    const auto zoneId = static_cast<int>(reinterpret_cast<intptr_t>(p1));
    vqImServiceObject* service = vqChatEntry::GetImService();
    // The zone id arrives inside the pointer argument. Zone 0 is ignored, because it would match
    // the sessions that belong to no group.
    if (zoneId == 0 || service == nullptr || service->sessionList() == nullptr)
        return;
    for (vqIMSessionItemInfo* session : service->sessionList()->sessions()) {
        if (session->getZoneId() != zoneId)
            continue;
        // A row without a node at the moment is skipped; its name is set when the node is created.
        if (CLCBase* row = rowOf(session->getSessionId())) {
            if (auto* name = dynamic_cast<CLCText*>(part(part(row, kSlider), kName)))
                name->RefreshNickName();
        }
        return;
    }
}

void vqWeChatScene::keyBackClicked() {
    if (shell())
        shell()->SwitchHomeTab(kHomeTab);
}

// ---- rows

bool vqWeChatScene::hasStoredRecords(vqIMSessionItemInfo* session) const {
    // Zero in both ids means that no record is stored locally, and such a session gets no row.
    return session->m_nLocalFirstId != 0 || session->m_nLocalLastId != 0;
}

void vqWeChatScene::buildList() {
    m_shown.clear();
    m_pList->listView->RemoveAllCells();
    vqImServiceObject* service = vqChatEntry::GetImService();
    vqIMSessionList* sessions = service ? service->sessionList() : nullptr;
    if (sessions == nullptr)
        return;
    // Without sessions a short message takes the place of the rows, and the header and footer are
    // not added either.
    if (sessions->sessions().empty()) {
        GetDialogServices().ShowAutoClearToast(GetMsgString("@msg_wechat_notransaction", ""), 0, 1.5f,
                                               ccc3(255, 255, 255), ccc3(3, 157, 149));
        return;
    }
    if (m_fHeaderHeight > 0 && m_pHeader == nullptr) {
        // The cell is created once, retained and reused when the list is rebuilt. Sorting, heights
        // and node creation recognise it by its address.
        m_pHeader = vqListViewCellNodeData::createEmpty();
        m_pHeader->retain();
    }
    if (m_pHeader)
        m_pList->listView->AddCell(m_pHeader);
    for (vqIMSessionItemInfo* session : sessions->sessions()) {
        // A deleted conversation stays hidden until something newer arrives: deleted up to 50 with
        // last id 50 it is left out, and with last id 51 it is back. Zero means it was never
        // deleted.
        const bool deleted = session->m_nLocalDeleteLastId != 0 && session->m_nLocalDeleteLastId >= session->m_nLastId;
        if (!deleted && hasStoredRecords(session))
            addRow(session->getSessionId());
    }
    if (m_fFooterHeight > 0 && m_pFooter == nullptr) {
        m_pFooter = vqListViewCellNodeData::createEmpty();
        m_pFooter->retain();
    }
    if (m_pFooter)
        m_pList->listView->AddCell(m_pFooter);
    sortRows(true);
}

void vqWeChatScene::addRow(const std::string& key) {
    if (m_shown.count(key))
        return;
    // The key is recorded only after the list took the cell, so m_shown never names a row that was
    // not added.
    if (m_pList->listView->AddCell(vqListViewCellNodeData::createWithObject(CCString::create(key))))
        m_shown.insert(key);
}

vqListViewCellNodeData* vqWeChatScene::dataOf(const std::string& key) const {
    CListView* list = m_pList->listView;
    for (int i = 0; i < list->GetCellCount(); ++i) {
        vqListViewCellNodeData* data = list->GetCellAt(i)->GetData();
        if (const std::string* held = keyOf(data); held && *held == key)
            return data;
    }
    return nullptr;
}

CLCBase* vqWeChatScene::rowOf(const std::string& key) const {
    vqListViewCellNodeData* data = dataOf(key);
    // Null has two meanings here: the key has no row, or its row has no node right now.
    return data ? CLCBase::AsControl(nodeOf(data)) : nullptr;
}

std::vector<std::string> vqWeChatScene::shownKeys() const {
    std::vector<std::string> keys;
    CListView* list = m_pList->listView;
    for (int i = 0; i < list->GetCellCount(); ++i) {
        if (const std::string* key = keyOf(list->GetCellAt(i)->GetData()))
            keys.push_back(*key);
    }
    return keys;
}

void vqWeChatScene::removeRow(const std::string& key) {
    vqListViewCellNodeData* data = dataOf(key);
    if (data == nullptr)
        return;
    // The pointer is dropped before the cell goes, so it cannot outlive the data it names.
    if (data == m_pOpenRow)
        m_pOpenRow = nullptr;
    m_shown.erase(key);
    m_pList->listView->RemoveCell(data);
    sortRows(false);
}

void vqWeChatScene::sortRows(bool reset) {
    CListView* list = m_pList->listView;
    // Stick time and session are looked up once per row and kept in m_order for the sort.
    // Otherwise each comparison would have to look them up again for both rows.
    m_order.Reserve(static_cast<size_t>(list->GetCellCount()));
    for (int i = 0; i < list->GetCellCount(); ++i) {
        vqListViewCellNodeData* data = list->GetCellAt(i)->GetData();
        if (const std::string* key = keyOf(data))
            m_order.Take(data, stickTime(*key), vqChatEntry::FindChatSession(*key));
    }
    list->SortCells(nullptr);
    // The collected values hold for this sort only; they are dropped so that a later comparison
    // does not use old times or session pointers.
    m_order.Clear();
    list->Reload();
    if (reset)
        list->ScrollToBeginning(false);
}

void vqWeChatScene::RemoveGroupSession(uint32_t zoneId) {
    vqImServiceObject* service = vqChatEntry::GetImService();
    if (service == nullptr || service->sessionList() == nullptr)
        return;
    for (vqIMSessionItemInfo* session : service->sessionList()->sessions()) {
        // The session's id is signed and the argument is not, so they are compared as unsigned.
        // Zero is excluded first, as it marks a session without a group.
        if (session->getZoneId() != 0 && static_cast<uint32_t>(session->getZoneId()) == zoneId) {
            removeRow(session->getSessionId());
            return;
        }
    }
}

int64_t vqWeChatScene::stickTime(const std::string& key) {
    return vqApp::GetSessionStickTime(key);
}

int vqWeChatScene::compareSessions(int64_t stickA, int64_t stickB, vqIMSessionItemInfo* a, vqIMSessionItemInfo* b) {
    return vqChatHomeOrder::CompareKeys(vqChatHomeOrder::Key::Of(stickA, a), vqChatHomeOrder::Key::Of(stickB, b));
}

int vqWeChatScene::CompareCellData(vqListViewCellNodeData* a, vqListViewCellNodeData* b) {
    // The header always comes first and the footer last, whatever the sessions between them hold:
    // ranks 0, 1 and 2 are compared before anything else.
    auto rank = [this](vqListViewCellNodeData* data) { return data == m_pHeader ? 0 : data == m_pFooter ? 2 : 1; };
    if (rank(a) != rank(b))
        return rank(a) < rank(b) ? -1 : 1;
    // During sortRows the collected values decide. When m_order has no answer for the pair, the
    // values are read afresh below, and cells without a key count as equal.
    if (const std::optional<int> taken = m_order.Compare(a, b))
        return *taken;
    const std::string* keyA = keyOf(a);
    const std::string* keyB = keyOf(b);
    if (!keyA || !keyB)
        return 0;
    return compareSessions(stickTime(*keyA), stickTime(*keyB), vqChatEntry::FindChatSession(*keyA),
                           vqChatEntry::FindChatSession(*keyB));
}

float vqWeChatScene::GetCellHeight(vqListViewCellNodeData* data) {
    if (data == m_pHeader)
        return m_fHeaderHeight;
    if (data == m_pFooter)
        return m_fFooterHeight;
    return m_pRowTemplate->getContentSize().height;
}

bool vqWeChatScene::CanReleaseCell(vqListViewCellNodeData* data, CCNode*) {
    // The slid position lives in the row's node. If the open row lost its node, a new one would
    // appear closed while m_pOpenRow still called it open.
    return data != m_pOpenRow;
}

CCNode* vqWeChatScene::CreateCellNode(vqListViewCellNodeData* data) {
    const float width = m_pList->listView->getViewSize().width;
    // The header and footer are blank nodes that only take up space behind the bars.
    if (data == m_pHeader || data == m_pFooter) {
        CCNode* spacer = CCNode::create();
        spacer->setContentSize(CCSize(width, GetCellHeight(data)));
        return spacer;
    }
    const std::string* key = keyOf(data);
    // The session may be gone although its cell is still there; such a cell gets no node.
    if (key == nullptr || vqChatEntry::FindChatSession(*key) == nullptr)
        return nullptr;
    CLCBase* row = CLCBase::Clone(m_pRowTemplate);
    if (row == nullptr)
        return nullptr;
    row->setVisible(true);
    fillRow(row, *key, true);
    return row;
}

void vqWeChatScene::fillRow(CLCBase* row, const std::string& key, bool fresh) {
    vqIMSessionItemInfo* session = vqChatEntry::FindChatSession(key);
    if (session == nullptr)
        return;
    CLCBase* slider = part(row, kSlider);
    CLCBase* avatar = part(slider, kAvatar);
    uint32_t peer = 0;
    bool group = false;
    vqChatEntry::GetChatSessionPeer(session, &peer, &group);
    // Work needed once per node is done here: logo, badge, name, handlers and key. A refresh
    // passes fresh as false, or each update would add another badge to the avatar.
    if (fresh) {
        if (auto* logo = dynamic_cast<CLCImage*>(avatar))
            logo->SetUserLogo(static_cast<int>(peer), group);
        CReminderNode* badge = CReminderNode::create();
        badge->setTag(kBadgeTag);
        badge->setPosition(ccp(avatar->getContentSize().width - 3, avatar->getContentSize().height - 3));
        avatar->addChild(badge, 10);
        if (auto* name = dynamic_cast<CLCText*>(part(slider, kName))) {
            name->SetOverflowEllipsis(true, "..");
            name->SetNickName(static_cast<int>(peer), group, "%s");
        }
        if (auto* box = dynamic_cast<CLCCheckButton*>(part(row, kReadBox))) {
            box->manualCheck = true;
            box->event.SetHandler(this, event_selector(vqWeChatScene::OnRowButton), reinterpret_cast<void*>(kToggleRead));
        }
        if (CLCBase* remove = part(row, kDelete))
            remove->event.SetHandler(this, event_selector(vqWeChatScene::OnRowButton), reinterpret_cast<void*>(kDeleteRow));
        // The touch and button handlers read the key from here, which tells them the conversation
        // without a search through the list.
        row->setUserObject(CCString::create(key));
    }
    if (auto* badge = dynamic_cast<CReminderNode*>(avatar->getChildByTag(kBadgeTag)))
        badge->SetCount(session->m_nUnread);
    // The box is checked while there are unread messages, so it mirrors the count and not the
    // user's last tap. toggleRead refreshes the row and thereby the box.
    if (auto* box = dynamic_cast<CLCCheckButton*>(part(row, kReadBox)))
        box->SetChecked(session->m_nUnread > 0);
    showSummary(slider, session);
}

void vqWeChatScene::showSummary(CLCBase* slider, vqIMSessionItemInfo* session) {
    vqIMRecordList* records = session->getRecordList();
    // The line and the time come from the newest record stored locally, while the mention mark
    // below looks at the session's last record. The two ids may differ, and either record may be
    // missing.
    vqIMRecordItemInfo* record = records ? records->getRecordById(session->m_nLocalLastId) : nullptr;
    vqWeChatContentBaseInfor* content = record ? record->getContent() : nullptr;
    setLabel(part(slider, kTime), record ? vqChatTexts::RowTimeText(record->m_nTs) : std::string());
    CLCBase* mention = part(slider, kMention);
    CLCBase* summary = part(slider, kSummary);
    std::string line;
    if (content && content->getKind() == vqWeChatContentBaseInfor::kCommand) {
        line = vqChatTexts::ShownText(vqChatEntry::FormatChatCommandText(record), vqChatTexts::LineBreaks::Drop);
    } else {
        const std::string sender = record ? vqChatEntry::SenderDisplayName(record) : std::string();
        line = vqChatTexts::Summary(session->m_nUnread, sender, content);
    }
    vqIMRecordItemInfo* last = records ? records->findById(session->m_nLastId) : nullptr;
    // Only a mention newer than the last read time is marked, so the mark goes once the
    // conversation has been read.
    const bool mentioned = last && last->m_nTs > session->m_nLastRead && vqChatEntry::ChatRecordMentionsMe(last);
    placeSummary(summary, mention, part(slider, kTime), mentioned);
    // The sender's name may still be on its way: the line shows it when it comes.
    if (auto* field = dynamic_cast<CLCText*>(summary)) {
        field->SetTextColor(kSummaryColour);
        // The field keeps the room up to the time; a wider line ends in the cut mark, as the name does.
        field->fixedSize = true;
        field->SetOverflowEllipsis(true, "..");
        field->SetNameCodedText(line.c_str());
    } else {
        setLabel(summary, line);
    }
}

// The summary starts where the mention mark starts, or right of it while it shows, and reaches the right
// end of the time; positions come from the mark each time, so refreshing a row never moves it further.
void vqWeChatScene::placeSummary(CLCBase* summary, CLCBase* mention, CLCBase* time, bool mentioned) {
    if (mention)
        mention->setVisible(mentioned);
    if (!summary || !mention)
        return;
    // With the mark at 100 and 30 wide, the summary starts at 130 while the mark shows and at 100
    // while it is hidden.
    const float left = mention->getPositionX() + (mentioned ? mention->getContentSize().width : 0.0f);
    summary->setPositionX(left);
    if (!time)
        return;
    // The anchor is allowed for: a time field at 600, 60 wide, ends at 600 with anchor 1 and at
    // 660 with anchor 0. With a start of 130, the first case leaves the summary 470.
    const float right = time->getPositionX() + time->getContentSize().width * (1 - time->getAnchorPoint().x);
    // If the time ends left of the start, the old width is kept, since a negative one makes no
    // sense.
    if (right > left)
        summary->setContentSize(CCSize(right - left, summary->getContentSize().height));
}

// ---- the chat service's reports

void vqWeChatScene::onSessionEvent(vqIMSessionItemInfo* session, int code, int) {
    if (session == nullptr)
        return;
    const std::string& key = session->getSessionId();
    switch (code) {
    case vqImServiceObject::kSessionCreated:
        // A new session without stored records gets no row yet; a later unread recount adds one
        // once there are records.
        if (!m_shown.count(key) && hasStoredRecords(session)) {
            addRow(key);
            sortRows(false);
        }
        break;
    case vqImServiceObject::kHistoryCleared:
        removeRow(key);
        break;
    case vqImServiceObject::kUnreadRecounted: {
        CListView* list = m_pList->listView;
        vqListViewCellNodeData* data = dataOf(key);
        const int firstSessionRow = m_pHeader ? 1 : 0;
        // A conversation already on top is refreshed in place, which spares rebuilding its cell
        // and sorting. The first session has index 1 when there is a header and 0 otherwise.
        if (data && list->GetCellDataIndex(data) == firstSessionRow) {
            if (CLCBase* row = CLCBase::AsControl(nodeOf(data)))
                fillRow(row, key, false);
            break;
        }
        if (data) {
            if (data == m_pOpenRow)
                m_pOpenRow = nullptr;
            // The key must leave m_shown before addRow is called, because addRow does nothing for
            // a key it finds there. The row then comes back as a new cell with a newly filled
            // node.
            m_shown.erase(key);
            list->RemoveCell(data);
        }
        if (hasStoredRecords(session))
            addRow(key);
        sortRows(false);
        break;
    }
    default:
        break;
    }
}

void vqWeChatScene::openConversation(const std::string& key) {
    // The key is set first, because the push takes no argument and opens whatever conversation is
    // current.
    vqChatEntry::SetCurrentSessionKey(key);
    vqChatEntry::PushCurrentConversation();
}

void vqWeChatScene::toggleRead(const std::string& key) {
    vqIMSessionItemInfo* session = vqChatEntry::FindChatSession(key);
    vqIMRecordList* records = session ? session->getRecordList() : nullptr;
    vqIMRecordItemInfo* last = records ? records->getRecordById(session->m_nLocalLastId) : nullptr;
    if (last == nullptr)
        return;
    // With unread messages the read time moves up to the last record. With none it is set
    // kUnreadShiftMs before that record, which puts the record after the read time again.
    const int64_t readTime = session->m_nUnread >= 1 ? last->m_nTs : last->m_nTs - kUnreadShiftMs;
    CCLog("-----------updateRecordListReadTime---------------- %lld", static_cast<long long>(readTime));
    // The new time is stored in the session first, since saving, recounting and sending take no
    // time of their own.
    session->m_nLastRead = readTime;
    session->save();
    session->recountUnread(true);
    session->sendLastRead();
    if (CLCBase* row = rowOf(key))
        fillRow(row, key, false);
}

void vqWeChatScene::onDeleteAnswer(int, int buttonId, void*, void*) {
    // The key is copied and cleared whatever the answer is, so a refused deletion leaves nothing
    // behind. The row is not removed here but in onSessionEvent, on kHistoryCleared.
    const std::string key = m_strDeleting;
    m_strDeleting.clear();
    vqImServiceObject* service = vqChatEntry::GetImService();
    if (buttonId == 1000 && service && service->sessionList())
        service->sessionList()->clearHistory(key.c_str());
}

// ---- touches

void vqWeChatScene::slide(CLCBase* row, float x, bool animated) {
    CLCBase* slider = part(row, kSlider);
    if (slider == nullptr)
        return;
    // A slide still running would go on moving the slider after the new position is set, so it is
    // stopped first.
    slider->stopAllActions();
    if (animated)
        slider->runAction(CCMoveTo::create(kSlideSeconds, ccp(x, slider->getPositionY())));
    else
        slider->setPositionX(x);
}

bool vqWeChatScene::OnListEvent(int id, void* p1, void* p2, void*) {
    if (id != CListView::kOwnerTouchBegan && id != CListView::kOwnerTouchMoved && id != CListView::kOwnerTouchEnded)
        return false;
    CLCBase* row = CLCBase::AsControl(static_cast<CCObject*>(p1));
    // Only conversation rows carry a key as their user object; touches on the blank cells are
    // reported as not handled.
    if (row == nullptr || dynamic_cast<CCString*>(row->getUserObject()) == nullptr)
        return false;
    onRowTouch(row, static_cast<CCTouch*>(p2), id);
    return true;
}

void vqWeChatScene::onRowTouch(CLCBase* row, CCTouch* touch, int phase) {
    const CCPoint at = touch->getLocation();
    const std::string key = static_cast<CCString*>(row->getUserObject())->m_sString;
    vqListViewCellNodeData* data = dataOf(key);
    if (phase == CListView::kOwnerTouchBegan) {
        m_pTouchedRow = row;
        m_bClosingTouch = false;
        // This holds for a touch on any row, not just the open one: it closes the open row and
        // does not start a swipe or a tap on the row it hit.
        if (m_pOpenRow != nullptr) {
            if (CLCBase* open = CLCBase::AsControl(nodeOf(m_pOpenRow)))
                slide(open, 0, true);
            m_pOpenRow = nullptr;
            // A touch while a row is open only closes it.
            m_bClosingTouch = true;
            return;
        }
        m_swipe.began(at);
        return;
    }
    // The rest of a closing touch is ignored, and so are events for a row other than the one where
    // the touch began.
    if (m_bClosingTouch || row != m_pTouchedRow)
        return;
    if (phase == CListView::kOwnerTouchMoved) {
        // The slider follows the finger directly; animation is used only once the finger is
        // lifted.
        slide(row, m_swipe.moved(at), false);
        return;
    }
    switch (m_swipe.ended(at)) {
        case vqRowSwipe::End::Open:
            // The open row is remembered by its data and not by its node, so that the list can be
            // told to keep the node and the next touch can find it.
            m_pOpenRow = data;
            slide(row, -m_swipe.revealWidth(), true);
            break;
        case vqRowSwipe::End::Close:
        case vqRowSwipe::End::Back:
            slide(row, 0, true);
            break;
        case vqRowSwipe::End::Tap:
            openConversation(key);
            break;
    }
    m_pTouchedRow = nullptr;
}

bool vqWeChatScene::OnRowButton(int id, void* p1, void*, void* userData) {
    if (id != CLCButton::kEventClicked)
        return false;
    CLCBase* control = CLCBase::AsControl(static_cast<CCObject*>(p1));
    // The buttons must be direct children of the row, because the key is read from their parent.
    CCNode* row = control ? control->getParent() : nullptr;
    auto* key = row ? dynamic_cast<CCString*>(row->getUserObject()) : nullptr;
    if (key == nullptr)
        return false;
    if (reinterpret_cast<intptr_t>(userData) == kToggleRead) {
        toggleRead(key->m_sString);
    } else {
        // The answer comes later through onDeleteAnswer, which gets no key, so the key waits in
        // this member until then.
        m_strDeleting = key->m_sString;
        GetDialogServices().ShowMsgBox(GetMsgString("@msg_deletecurchat", ""), nullptr, 3, this,
                                       msgbox_selector(vqWeChatScene::onDeleteAnswer));
    }
    return true;
}

bool vqWeChatScene::OnIcon(int id, void*, void*, void* userData) {
    if (id != CLCButton::kEventClicked || shell() == nullptr)
        return false;
    shell()->SwitchHomeTab(static_cast<int>(reinterpret_cast<intptr_t>(userData)));
    return true;
}

bool vqWeChatScene::OnAdd(int id, void*, void*, void*) {
    if (id != CLCButton::kEventClicked)
        return false;
    // The same button opens and closes the menu.
    m_pMenu->setVisible(!m_pMenu->isVisible());
    return true;
}

bool vqWeChatScene::OnSearch(int id, void*, void*, void*) {
    if (id != CLCButton::kEventClicked)
        return false;
    if (CCScene* search = vqWeChatSearchScene::scene())
        CCDirector::sharedDirector()->pushScene(search);
    return true;
}

// ---- the add menu

// A press on the open menu beside its items closes it.
void vqWeChatScene::OnMenuTouched(CCNode*, int phase) {
    if (phase == kTouchNodeBegan)
        m_pMenu->setVisible(false);
}

bool vqWeChatScene::OnMenuItem(int id, void*, void*, void* userData) {
    if (id != CLCButton::kEventClicked)
        return false;
    switch (reinterpret_cast<intptr_t>(userData)) {
    case kGroupChat:
        startGroupChat();
        break;
    case kAddFriend:
        addFriend();
        break;
    case kScan:
        scan();
        break;
    default:
        return false;
    }
    // The menu closes after a known item even if the action was refused with a message.
    m_pMenu->setVisible(false);
    return true;
}

void vqWeChatScene::startGroupChat() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    if (user && (user->m_nUserType == kPupilUser || user->m_nUserType == kParentUser)) {
        GetDialogServices().ShowMsgBox(GetMsgString("@create_group_only_teacher", ""), nullptr, 1, nullptr, nullptr);
        return;
    }
    if (shell())
        shell()->ReportAppClick("userclick", 0, GetMsgString("@msg_homepage_tolmoaddChat", ""));
    // The picker's answer holds the screen for as long as the picker keeps it.
    retain();
    // The deleter gives back the retain above when the last copy of the callback is destroyed. The
    // copies share one owner, so the release happens exactly once, even if the picker is null or
    // never answers.
    std::shared_ptr<vqWeChatScene> self(this, [](vqWeChatScene* screen) { screen->release(); });
    CCScene* picker =
        GetContactsServices().CreateFriendSelectUserScene([self](int zoneId) { self->openNewGroup(zoneId); });
    if (picker)
        CCDirector::sharedDirector()->pushScene(picker);
}

void vqWeChatScene::openNewGroup(int zoneId) {
    vqImServiceObject* service = vqChatEntry::GetImService();
    // A zone id of 0 or less, or a missing service, gives no session, and the current conversation
    // then stays as it is.
    vqIMSessionItemInfo* session = zoneId > 0 && service ? service->getZoneSession(zoneId) : nullptr;
    if (session == nullptr)
        return;
    vqChatEntry::SetCurrentSessionKey(session->getSessionId());
    vqChatEntry::PushCurrentConversation();
}

void vqWeChatScene::addFriend() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    const int type = user ? user->m_nUserType : 0;
    vqSessionDataServices& data = GetSessionDataServices();
    // Type and class form must fit together: a pupil is stopped by a class of form 201 in the
    // province, a parent by one of form 302. Without a login the type is 0 and neither test
    // applies.
    if ((type == kPupilUser && data.HasZoneIn(kClassForm, kNoFriendsProvince)) ||
        (type == kParentUser && data.HasZoneIn(kParentsClassForm, kNoFriendsProvince))) {
        GetDialogServices().ShowMsgBox(GetMsgString("@msg_wechat_can_not_add_friend", ""), nullptr, 1, nullptr,
                                       nullptr);
        return;
    }
    if (shell())
        shell()->ReportAppClick("userclick", 0, GetMsgString("@msg_homepage_tolmosearch", ""));
    if (CCScene* search = GetContactsServices().CreateFriendSearchScene())
        CCDirector::sharedDirector()->pushScene(search);
}

void vqWeChatScene::scan() {
    if (shell())
        shell()->ReportAppClick("userclick", 0, GetMsgString("@msg_homepage_tolmoscan", ""));
    const int request = vqApp::RequestCameraPermission();
    // Only a positive number is a request whose result can be waited for; with any other value
    // nothing more happens here.
    if (request > 0)
        WaitForPickResult(request);
}
