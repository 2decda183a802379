// The conversation's actions on messages: the long-press menu, multi-select, the pinned text and the
// muted state.
#include "features/chat/screens/vqWeChatDetailScene.h"

#include "app/public/CGroupInfo.h"
#include "app/public/CGroupUserInfo.h"
#include "app/public/vqAppEntry.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqClock.h"
#include "engine/core/CCString.h"
#include "features/chat/core/vqIMRecordItemInfo.h"
#include "features/chat/core/vqIMRecordList.h"
#include "features/chat/core/vqIMSessionItemInfo.h"
#include "features/chat/core/vqWeChatContentBaseInfor.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/chat/screens/vqChatEntry.h"
#include "features/chat/screens/vqWeChatBannedScene.h"
#include "features/chat/screens/vqWeChatForwardScene.h"
#include "runtime/vqGlobalParams.h"
#include "features/chat/screens/vqWeChatPinnedMessage.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/scene/vqLayoutVariant.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/CListViewCellInfo.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/vqListViewCellNodeData.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace cocos2d;

namespace {

constexpr const char* kTeacherDeleteLayout = "ui/WeChat/popup_teacher_delete.json";
// Cocos2d offers a touch to lower priority numbers first, so -10000 puts the confirmation ahead of
// ordinary controls, such as menus at -128.
constexpr int kTeacherDeletePriority = -10000;

// A member who manages the zone by the role the zone gives: such members cannot be muted.
bool managesByRole(int zoneForm, const CGroupUserInfo* member) {
    // Either bit is enough by itself and settles the answer before the zone form is looked at.
    if ((member->m_nRole & (2 | 4)) != 0)
        return true;
    // These three forms read other bits of the second role field than the rest do: a role of 0x10
    // counts in form 201 but not in form 310, because 0x27c0 does not contain it.
    if (zoneForm == 201 || zoneForm == 202 || zoneForm == 302)
        return (member->m_nEduRole & (0x10 | 0x20)) != 0;
    return (member->m_nEduRole & 0x27c0) != 0;
}

// The result points into the CCString itself, so it holds no longer than that object lives. A null
// object or one of another class gives null.
const std::string* keyObject(CCObject* object) {
    auto* text = dynamic_cast<CCString*>(object);
    return text ? &text->m_sString : nullptr;
}

// Text is copied as it stands; a picture or a share is copied as its record body behind a prefix
// that tells the kind. A record without content takes kNoKind and falls to the default, where the
// empty string means there is nothing to copy.
std::string copiedForm(vqIMRecordItemInfo* record) {
    vqWeChatContentBaseInfor* content = record->getContent();
    switch (content ? content->getKind() : vqWeChatContentBaseInfor::kNoKind) {
        case vqWeChatContentBaseInfor::kText:
            return content->getText();
        case vqWeChatContentBaseInfor::kPicture:
            return "copyimage:" + record->body();
        case vqWeChatContentBaseInfor::kShare:
            return "copyshare:" + record->body();
        default:
            return std::string();
    }
}

}  // namespace

// Needs the session, the message list and the editor to be set already, as they are handed on to
// the pinned text and the muted state here.
void vqWeChatDetailScene::bindActions() {
    // The overlay's tap closes the menu; the menu switches its touches with its showing.
    if (auto* overlay = CLCBase::AsControl(FindControl("Panel_9_0")))
        overlay->AddTouchNode(overlay, this, touchnode_selector(vqWeChatDetailScene::OnMenuOverlayTouch),
                              false);
    m_menu.bind(FindControl("Panel_9_0"), this, event_selector(vqWeChatDetailScene::OnMenuButton));
    m_select.bind(CLCBase::AsControl(FindControl("Panel_19")), this,
                  event_selector(vqWeChatDetailScene::OnSelectBar));
    vqWeChatPinnedMessage::Parts parts;
    parts.panel = CLCBase::AsControl(FindControl("Panel_pack_up"));
    parts.topBar = FindControl("top_menu");
    parts.messages = m_pList;
    parts.fontSize = m_cells.messageFontSize();
    // The object starts with one reference. When bind succeeds, that reference becomes the one
    // m_pPinned holds; otherwise it is given back below and m_pPinned stays null, which the other
    // methods test for.
    auto* pinned = new vqWeChatPinnedMessage();
    if (pinned->bind(parts, m_pSession->getZoneId())) {
        m_pPinned = pinned;
        if (CLCBase* unpin = parts.panel->FindByName("Button__expand_stick"))
            unpin->event.SetHandler(this, event_selector(vqWeChatDetailScene::OnUnpin), nullptr);
    } else {
        pinned->release();
    }
    std::vector<CCNode*> inputs;
    for (const char* name :
         {"CheckBox_voice", "check_speak", "CheckBox_expression", "Button_send", "CheckBox_add"})
        inputs.push_back(FindControl(name));
    m_muted.bind(m_pEditor, inputs);
}

// Worked out anew at each call from the current zone, so callers get the rights of the moment.
// Zone id 0 is a one-to-one chat and has no manager, and a zone that cannot be found counts as not
// managed.
bool vqWeChatDetailScene::canManage() {
    if (m_pSession->getZoneId() == 0)
        return false;
    CGroupInfo* zone = vqChatEntry::CurrentZone();
    return zone && zone->m_nModeForm != 301 &&
           zone->IsManager(GetSessionDataServices().HasGlobalLobbyPower());
}

// ---- the menu

void vqWeChatDetailScene::OnBubbleTouch(CCNode* node, int phase) {
    // The row's key is kept as a string object on the cell, which is the parent of the touched
    // bubble.
    CCNode* cell = node ? node->getParent() : nullptr;
    const std::string* key = cell ? keyObject(cell->getUserObject()) : nullptr;
    if (phase == kTouchNodeLongPress && key)
        openMenu(*key);
}

// Gathers the facts about the message, lets FlagsFor turn them into the set of buttons and opens
// the bar beside the bubble. Nothing opens unless the record has content and its row has a bubble
// to stand by.
void vqWeChatDetailScene::openMenu(const std::string& key) {
    vqIMRecordItemInfo* record = findRecord(key);
    vqWeChatContentBaseInfor* content = record ? record->getContent() : nullptr;
    if (content == nullptr || m_select.isOn())
        return;
    CCNode* bubble = bubbleOf(key);
    if (bubble == nullptr)
        return;
    vqWeChatMessageMenu::Facts facts;
    facts.kind = content->getKind();
    facts.own = record->m_nFrom == vqChatEntry::GetLoginUserId();
    // Record times are in milliseconds and the clock is in seconds. The division drops the rest:
    // 1999 ms becomes 1 s.
    facts.sentSeconds = record->m_nTs / 1000;
    facts.nowSeconds = vq_now();
    // The same condition that withdraw tests again when the action runs, as the record may have
    // changed by then.
    facts.numbered = record->m_nStatus == vqIMRecordItemInfo::kDelivered && record->m_nId > 0;
    facts.canManage = canManage();
    // The sender is looked up just for a manager looking at someone else's message. A sender
    // missing from the members, or members not at hand, counts as not mutable.
    if (facts.canManage && !facts.own) {
        CGroupInfo* zone = vqChatEntry::CurrentZoneWithMembers();
        const CGroupUserInfo* sender = zone ? zone->FindMember(record->m_nFrom) : nullptr;
        facts.senderMutable = sender && !managesByRole(zone->m_nModeForm, sender);
    }
    CListView* list = m_pList->listView;
    // The visible part of the list in world coordinates: its corner is converted, and the size is
    // that of the view, not of the whole scrolled content.
    const CCPoint origin = list->convertToWorldSpace(CCPoint(0, 0));
    const CCRect view(origin.x, origin.y, list->getViewSize().width, list->getViewSize().height);
    m_menu.open(vqWeChatMessageMenu::FlagsFor(facts), key, bubble, facts.own, view, getContentSize().width);
}

// Matches rows by the key string in their data. A row that has no cell node at the moment is
// passed over, so a known key can still give null.
CCNode* vqWeChatDetailScene::bubbleOf(const std::string& key) {
    CCNode* bubble = nullptr;
    for (vqListViewCellNodeData* row : m_rows) {
        auto* held = dynamic_cast<CCString*>(row->GetObject());
        CListViewCellInfo* info = row->GetCellInfo();
        if (held && held->m_sString == key && info && info->GetNode())
            bubble = info->GetNode()->getChildByTag(vqWeChatMessageCell::kContentTag);
    }
    return bubble;
}

// Rows built again or gone take the bubble the open menu stands by.
void vqWeChatDetailScene::keepMenuByItsBubble() {
    if (!m_menu.isOpen())
        return;
    // The menu remembers the key, not the row, so the bubble of a rebuilt row is found even though
    // the old node is gone.
    if (CCNode* bubble = bubbleOf(m_menu.key()))
        m_menu.follow(bubble);
    else
        m_menu.close();
}

void vqWeChatDetailScene::OnMenuOverlayTouch(CCNode*, int phase) {
    if (phase == kTouchNodeTapped)
        m_menu.close();
}

bool vqWeChatDetailScene::OnMenuButton(int id, void*, void*, void* userData) {
    if (id != CLCButton::kEventClicked)
        return false;
    // The user data is the flag number itself stored in the pointer, not an address to read from.
    const int flag = static_cast<int>(reinterpret_cast<intptr_t>(userData));
    // The paging buttons leave the menu open: kLeft brings up page 2, kRight page 1.
    if (flag == vqWeChatMessageMenu::kLeft || flag == vqWeChatMessageMenu::kRight) {
        m_menu.showPage(flag == vqWeChatMessageMenu::kLeft ? 2 : 1);
        return true;
    }
    // The key is copied before the menu closes and the record is looked up afresh, since it may
    // have gone while the menu stood open. In that case the tap just closes the menu.
    const std::string key = m_menu.key();
    m_menu.close();
    if (vqIMRecordItemInfo* record = findRecord(key))
        runMenuAction(flag, record);
    return true;
}

void vqWeChatDetailScene::runMenuAction(int flag, vqIMRecordItemInfo* record) {
    vqIMRecordList* list = m_pSession->recordListIfMade();
    // A copy, because an action such as a delete may take away the record the key belongs to.
    const std::string key = record->cbId();
    switch (flag) {
        // Own and other people's messages are deleted in the same way; the two flags differ just
        // in the menu.
        case vqWeChatMessageMenu::kDelete:
        case vqWeChatMessageMenu::kDeleteOther:
            if (list)
                list->deleteRecords({key});
            break;
        case vqWeChatMessageMenu::kCopy:
            copyRecord(record);
            break;
        case vqWeChatMessageMenu::kWithdraw:
            withdraw(key);
            break;
        case vqWeChatMessageMenu::kTeacherDelete:
            askTeacherDelete(key);
            break;
        case vqWeChatMessageMenu::kStick:
            if (m_pPinned && record->getContent())
                m_pPinned->pin(record->getContent()->getText());
            break;
        case vqWeChatMessageMenu::kMore:
            enterMultiSelect();
            break;
        case vqWeChatMessageMenu::kBanned: {
            // The user id reaches the new scene through a global parameter that exists only while
            // the scene is being made. The scene has to read it during creation, and nothing is
            // left behind for a later one.
            SetGlobalParam("banneduser", GlobalParamInt(record->m_nFrom));
            CCScene* mute = vqWeChatBannedScene::scene();
            RemoveGlobalParam("banneduser");
            if (mute)
                CCDirector::sharedDirector()->pushScene(mute);
            break;
        }
        case vqWeChatMessageMenu::kForward: {
            // Here the parameter is the bare record pointer, so removing it right away also keeps
            // a pointer to a possibly released record out of the globals. Several records go under
            // another name, see forwardSelection.
            SetGlobalParam("relayrec", record);
            CCScene* forward = vqWeChatForwardScene::scene();
            RemoveGlobalParam("relayrec");
            if (forward)
                CCDirector::sharedDirector()->pushScene(forward);
            break;
        }
        default:
            break;
    }
}

// Only records the server has numbered are withdrawn: a withdraw of a record still in flight would
// reach nobody while the record itself still went out.
void vqWeChatDetailScene::withdraw(const std::string& key) {
    // Without a record list the lookup is skipped and record stays null, so the test below also
    // guards the use of list. The menu, the teacher's confirmation and multi-select all end here;
    // a record that does not qualify is passed over silently.
    vqIMRecordList* list = m_pSession->recordListIfMade();
    vqIMRecordItemInfo* record = list ? findRecord(key) : nullptr;
    if (record && record->m_nStatus == vqIMRecordItemInfo::kDelivered && record->m_nId > 0)
        list->cancelRecord(key);
}

bool vqWeChatDetailScene::copyRecord(vqIMRecordItemInfo* record) {
    std::string text = record ? copiedForm(record) : std::string();
    if (text.empty())
        return false;
    // Each line feed gets a carriage return before it: "a", line feed, "b" goes out as four
    // characters instead of three.
    std::string crlf;
    for (char c : text) {
        if (c == '\n')
            crlf += '\r';
        crlf += c;
    }
    return GetPlatformInterface().CopyTextToClipboard(crlf);
}

// The confirmation keeps the record's key, never the record: it may go while the user decides.
void vqWeChatDetailScene::askTeacherDelete(const std::string& key) {
    // At most one confirmation is up at a time. This also clears the key, so it has to come before
    // the new key is stored below.
    closeTeacherDelete();
    ui::Widget* tree = LoadLayoutWidget(kTeacherDeleteLayout);
    CLCBase* popup = tree ? CLCBase::CreateFromWidget(CCPoint(0, 0), tree) : nullptr;
    if (popup == nullptr)
        return;
    // Stored once the popup exists: if the layout fails to load, neither a key nor a popup
    // remains.
    m_strTeacherDeleteKey = key;
    popup->EnsureTouchPriority(kTeacherDeletePriority);
    addChild(popup, 1000);
    m_pTeacherDelete = popup;
    // Each button carries its answer in its user data, 1 to go ahead and 0 to cancel.
    const std::pair<const char*, intptr_t> answers[] = {{"button_determine", 1}, {"button_cancel", 0}};
    for (const auto& [name, answer] : answers) {
        if (CLCBase* button = popup->FindByName(name)) {
            button->EnsureTouchPriority(kTeacherDeletePriority);
            button->event.SetHandler(this, event_selector(vqWeChatDetailScene::OnTeacherDeleteAnswer),
                                     reinterpret_cast<void*>(answer));
        }
    }
}

bool vqWeChatDetailScene::OnTeacherDeleteAnswer(int id, void*, void*, void* userData) {
    if (id != CLCButton::kEventClicked)
        return false;
    // Closing clears the member, so the key is copied first.
    const std::string key = m_strTeacherDeleteKey;
    closeTeacherDelete();
    // The teacher's delete is a withdraw, with the same conditions on the record; it does not go
    // through deleteRecords.
    if (reinterpret_cast<intptr_t>(userData) == 1)
        withdraw(key);
    return true;
}

void vqWeChatDetailScene::closeTeacherDelete() {
    // The parent held the popup, so after the removal the pointer may dangle and is set to null at
    // once. Without a popup the call merely clears the key.
    if (m_pTeacherDelete)
        m_pTeacherDelete->removeFromParent();
    m_pTeacherDelete = nullptr;
    m_strTeacherDeleteKey.clear();
}

// ---- multi-select

void vqWeChatDetailScene::enterMultiSelect() {
    if (m_select.isOn())
        return;
    showDrawer(Drawer::None);
    // Comes before the rows are rebuilt, since they are built for the mode in force. The right to
    // manage is passed on as it stands at this moment.
    m_select.enter(canManage());
    m_pBottomPanel->setVisible(false);
    setEditorTouchable(false);
    for (const char* name : {"return", "Button_group_member_2", "Button_group_member"}) {
        if (CCNode* node = FindControl(name))
            node->setVisible(false);
    }
    if (CCNode* cancel = FindControl("Button_cancel_0"))
        cancel->setVisible(true);
    rebuildCells();
}

void vqWeChatDetailScene::leaveMultiSelect() {
    if (!m_select.isOn())
        return;
    // The mode ends before rebuildCells below, or the new rows would still be built for
    // multi-select.
    m_select.leave();
    m_pBottomPanel->setVisible(true);
    // In voice mode the hold-to-talk button stands in place of the editor, so the editor stays
    // untouchable there.
    setEditorTouchable(!m_bVoiceMode);
    if (CCNode* back = FindControl("return"))
        back->setVisible(true);
    if (CCNode* cancel = FindControl("Button_cancel_0"))
        cancel->setVisible(false);
    bindTitle();
    rebuildCells();
}

// Rebuilt rows may change height (the members' names come, a mode adds check boxes): a view that rested on
// the newest message rests there again, else its top row stays in place.
void vqWeChatDetailScene::rebuildCells() {
    // Decided before any row is removed, because the old scroll position cannot be read
    // afterwards.
    const Scroll scroll = nearNewestEnd() ? Scroll::Newest : Scroll::KeepTop;
    // The keys are copied first, so the replacing loop does not walk m_records while rows go and
    // come.
    std::vector<std::string> keys;
    for (int i = 0; i < m_records.size(); ++i)
        keys.push_back(*m_records.objectAt(i));
    for (const std::string& key : keys) {
        removeCell(key);
        addCell(key);
    }
    // Sorting and scrolling happen once, after the last row is back, rather than for each row.
    sortAndRefresh(scroll);
}

bool vqWeChatDetailScene::OnCheckCell(int id, void* p1, void*, void*) {
    if (id != CLCCheckButton::kEventClicked)
        return false;
    auto* check = static_cast<CLCCheckButton*>(p1);
    const std::string* key = check ? keyObject(check->getUserObject()) : nullptr;
    // A box whose record has gone takes the tap without changing the selection.
    if (key == nullptr || findRecord(*key) == nullptr)
        return true;
    // The selection decides the mark: the box shows what toggle answers, not what the tap did to
    // it.
    check->SetChecked(m_select.toggle(*key));
    return true;
}

// The checked records that are still shown, in checking order.
void vqWeChatDetailScene::forwardSelection() {
    std::vector<vqIMRecordItemInfo*> records;
    for (const std::string& key : m_select.selection()) {
        if (vqIMRecordItemInfo* record = findRecord(key))
            records.push_back(record);
    }
    // With nothing left to forward, multi-select stays on.
    if (records.empty())
        return;
    // This is the address of a local vector, so the scene must take over the records while it is
    // made, and the parameter must be gone before this method returns.
    SetGlobalParam("relayrecs", &records);
    CCScene* forward = vqWeChatForwardScene::scene();
    RemoveGlobalParam("relayrecs");
    // If the scene cannot be made, the mode and the checked messages stay as they are.
    if (forward == nullptr)
        return;
    CCDirector::sharedDirector()->pushScene(forward);
    leaveMultiSelect();
}

bool vqWeChatDetailScene::OnSelectBar(int id, void*, void*, void* userData) {
    if (id != CLCButton::kEventClicked)
        return false;
    vqIMRecordList* list = m_pSession->recordListIfMade();
    switch (static_cast<int>(reinterpret_cast<intptr_t>(userData))) {
        case vqWeChatMultiSelect::kDeleteManager:
        case vqWeChatMultiSelect::kDelete:
            // Without checked messages or a record list the tap does nothing and the mode stays
            // on.
            if (m_select.selection().empty() || list == nullptr)
                break;
            list->deleteRecords(m_select.take());
            leaveMultiSelect();
            break;
        case vqWeChatMultiSelect::kForwardManager:
        case vqWeChatMultiSelect::kForward:
            forwardSelection();
            break;
        case vqWeChatMultiSelect::kWithdraw:
            // Each key goes through the single withdraw, so a mixed selection loses just its
            // delivered, numbered messages. Unlike after a delete, multi-select stays on and the
            // rows are rebuilt to match the selection.
            for (const std::string& key : m_select.take())
                withdraw(key);
            rebuildCells();
            break;
        default:
            break;
    }
    return true;
}

// ---- the pinned text and the muted state

bool vqWeChatDetailScene::OnUnpin(int id, void*, void*, void*) {
    if (id != CLCButton::kEventClicked)
        return false;
    // The right is tested again at the tap, as it may have changed since the button was set up.
    if (m_pPinned && canManage())
        m_pPinned->unpin();
    return true;
}

// A one-to-one chat passes no group to the check. The current time goes in too, so the answer is
// good for this moment and callers ask again when they need it.
bool vqWeChatDetailScene::checkMuted() {
    CGroupInfo* zone = m_pSession->getZoneId() != 0 ? vqChatEntry::CurrentZoneWithMembers() : nullptr;
    return m_muted.check(zone, vqChatEntry::GetLoginUserId(), vq_now());
}

// Once per screen: the members (mutes are kept with them) and then the group's muted list, whose answer
// comes as the muted-list event.
void vqWeChatDetailScene::readGroupState() {
    // Without a zone the method returns before the flag is set, so a later call can still do the
    // reading.
    CGroupInfo* zone = m_pSession->getZoneId() != 0 ? vqChatEntry::CurrentZone() : nullptr;
    if (m_bMutedRead || zone == nullptr || zone->m_nModeForm == 301 || zone->m_nModeForm == 330)
        return;
    // Set before the reading starts, so that a second call while the members are on their way does
    // not ask again.
    m_bMutedRead = true;
    // Cached members let the muted list be asked for at once; otherwise onMembersRead asks for it
    // when the members have come.
    if (zone->LoadMembersFromCache())
        zone->ReadMuted(nullptr, nullptr, 0, false, 0);
    else
        m_membersRead.read(zone, [this](int result) { onMembersRead(result); });
}

void vqWeChatDetailScene::onMembersRead(int result) {
    // The zone is fetched again rather than kept from the request, as it may have changed or gone
    // in the meantime. A result other than 0 ends here, without asking for the muted list.
    CGroupInfo* zone = vqChatEntry::CurrentZone();
    if (result != 0 || zone == nullptr)
        return;
    // The rights were worked out before the members were there, so the pinned text is told them
    // again.
    if (m_pPinned)
        m_pPinned->setCanManage(canManage());
    checkMuted();
    zone->ReadMuted(nullptr, nullptr, 0, false, 0);
    // The members name the senders and tell staff apart: messages shown before they came look again, and
    // the teacher-only view, which could tell nobody as staff before, loads again.
    vqIMRecordList* records = m_bTeacherOnly ? m_pSession->recordListIfMade() : nullptr;
    if (records)
        records->queryLatest();
    else
        rebuildCellsWhenFree();
}

void vqWeChatDetailScene::OnMutedChanged(int, void* p1, void*, void*) {
    // The first argument carries the zone id in the pointer itself. Events about other groups are
    // ignored, so they cannot touch this chat's editor.
    if (static_cast<int>(reinterpret_cast<intptr_t>(p1)) != m_pSession->getZoneId())
        return;
    if (!checkMuted())
        m_pEditor->SetPlainText(std::string());
}
