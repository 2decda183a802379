/*
 * Shows one chat session as a list of message cells and handles writing, paging, jumping and
 * tapping there. Reports of the record list enter through onRecords, which changes the key order
 * in m_records and the rows in m_rows; sortAndRefresh then sorts the list by that order and
 * CreateCellNode builds the nodes. Rows carry a record's key, not the record, so handlers look it
 * up again with findRecord and must accept null. A page query leaves its direction, anchor and
 * jump flag in members for the report that answers it, so they are set before the query. init must
 * find the session first, because later methods use m_pSession unchecked.
 */
#include "features/chat/screens/vqWeChatDetailScene.h"

#include "app/public/CGroupInfo.h"
#include "app/public/vqAppEntry.h"
#include "app/public/vqAppSettings.h"
#include "base/vqJson.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCString.h"
#include "features/chat/core/vqIMRecordItemInfo.h"
#include "features/chat/core/vqIMRecordList.h"
#include "features/chat/core/vqIMSessionItemInfo.h"
#include "features/chat/core/vqIMSessionList.h"
#include "features/chat/screens/IWeChatContent.h"
#include "features/chat/screens/vqChatEntry.h"
#include "features/chat/screens/vqChatTexts.h"
#include "features/chat/screens/vqWeChatMessageDetailScene.h"
#include "features/chat/screens/vqWeChatMessageOpener.h"
#include "features/chat/screens/vqWeChatPinnedMessage.h"
#include "features/chat/screens/vqWeChatSettingsScene.h"
#include "runtime/CGlobalEvent.h"
#include "runtime/vqEventIds.h"
#include "features/chat/core/vqWeChatContentBaseInfor.h"
#include "ui/common/vqUiClock.h"
#include "features/chat/vqImServiceObject.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqPersonInfoServices.h"
#include "runtime/vqTextTables.h"
#include "engine/core/CCLabelTTF.h"
#include "ui/layers/CTouchLayerColor.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/CListViewCellInfo.h"
#include "ui/widgets/base/CLCBase.h"
#include "engine/core/actions/CCActionInterval.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/richtext/CRichEdit.h"
#include "ui/widgets/views/CEmote.h"
#include "ui/widgets/views/CEmoteListView.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/vqListViewCellNodeData.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <cmath>

using namespace cocos2d;

namespace {

// The values travel to OnButton as the handler's user data, cast to a pointer in bindWidgets and
// back to an integer there. They start at 1, so a null user data matches no button and falls to
// the default case.
enum ButtonId {
    kReturn = 1,
    kCancelSelect = 2,
    kSend = 3,
    kEmojiSwitch = 4,
    kAttachSwitch = 5,
    kCloseDrawer = 6,
    kSettings = 7,
    kGroupInfo = 8,
};
constexpr int kEmoteCell = 100;
constexpr float kDrawerSeconds = 0.3f;
// Templates the cells clone or the later chat screens use; they never show in place.
constexpr const char* kDetachedTemplates[] = {"Image_26", "Image_27", "Image_12", "Image_22"};
// Panels of the menu, the multi-select bar, the pinned message and the drawers start hidden.
constexpr const char* kHiddenPanels[] = {"Panel_9_0", "Panel_19", "Panel_pack_up", "Panel_88", "Panel_87",
                                         "Button_cancel_0", "check_speak"};
constexpr ccColor3B kNoticeText{255, 255, 255};
constexpr ccColor3B kNoticeBack{3, 157, 149};
constexpr float kNoticeSeconds = 1.5f;
// Two taps on messages closer than this are a double tap.
constexpr int64_t kDoubleTapMs = 500;
// The time of the last tap on any message (steady milliseconds).
int64_t g_lastMessageTapMs = -kDoubleTapMs;
constexpr ccColor3B kTipText{0, 167, 144};
constexpr ccColor3B kTipBorder{196, 196, 198};
constexpr const char* kTipFont = "宋体";
constexpr float kTipPadding = 10;
constexpr float kTipMargin = 10;

// The row's node while it has one (the list keeps it with the row's cell).
CCNode* nodeOf(vqListViewCellNodeData* data) {
    // A row can exist without a cell, or with a cell that has no node built, so callers must take
    // null as an ordinary answer and not as a sign that the row is gone.
    CListViewCellInfo* cell = data ? data->GetCellInfo() : nullptr;
    return cell ? cell->GetNode() : nullptr;
}

// The pointer leads into the CCString that the row holds, so it is good only while the row lives;
// copy the key before releasing the row. Null means no row, or a row whose object is not a string.
const std::string* keyOf(vqListViewCellNodeData* data) {
    auto* text = data ? dynamic_cast<CCString*>(data->GetObject()) : nullptr;
    return text ? &text->m_sString : nullptr;
}

// A strict order by time, then sequence, then id, so records of the same millisecond still have
// one fixed order. With equal times, sequence 7 comes before sequence 9; with equal sequences the
// lower id is the older. Comparing a record with itself gives false.
bool recordBefore(const vqIMRecordItemInfo* a, const vqIMRecordItemInfo* b) {
    if (a->m_nTs != b->m_nTs)
        return a->m_nTs < b->m_nTs;
    if (a->m_nSequenceId != b->m_nSequenceId)
        return a->m_nSequenceId < b->m_nSequenceId;
    return a->m_nId < b->m_nId;
}

// Anything that is neither failed nor delivered counts as running, so a record still in kComposed
// shows its content as being in progress.
int resourceStateOf(int status) {
    if (status == vqIMRecordItemInfo::kFailed)
        return IWeChatContent::kFailed;
    return status == vqIMRecordItemInfo::kDelivered ? IWeChatContent::kDone : IWeChatContent::kRunning;
}

}  // namespace

CCScene* vqWeChatDetailScene::scene() {
    return SceneHolding(create());
}

vqWeChatDetailScene::~vqWeChatDetailScene() {
    // addCell took one reference for each entry of m_rows, and this gives them back. The other
    // members may still be null here when init stopped early, which the macros and the m_pPinned
    // check allow for.
    for (vqListViewCellNodeData* row : m_rows)
        row->release();
    CC_SAFE_RELEASE(m_pCellTemplate);
    CC_SAFE_RELEASE(m_pSession);
    CC_SAFE_RELEASE(m_pEmotes);
    if (m_pPinned)
        m_pPinned->unbind();
    CC_SAFE_RELEASE(m_pPinned);
    CGlobalEvent::RemoveListenersOf(this);
}

bool vqWeChatDetailScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    vqImServiceObject* service = vqChatEntry::GetImService();
    vqIMSessionList* sessions = service ? service->sessionList() : nullptr;
    // The session is chosen by the current session key, so that key must be set before the scene
    // is created. Returning false makes create delete the object and give null.
    m_pSession = sessions ? sessions->find(vqChatEntry::GetCurrentSessionKey().c_str()) : nullptr;
    if (m_pSession == nullptr)
        return false;
    // This reference is kept until the destructor, so the session stays valid even if the session
    // list lets go of it while the screen is open.
    m_pSession->retain();
    if (!bindWidgets()) {
        CCLog("chat: %s lacks its widgets", kLayout);
        return false;
    }
    bindTitle();
    m_pBackground = dynamic_cast<CLCImage*>(FindControl("Image_10"));
    if (m_pBackground)
        m_pBackground->ClearImage();
    return true;
}

bool vqWeChatDetailScene::bindWidgets() {
    m_pList = dynamic_cast<CLCListView*>(FindControl("ListView_10"));
    m_pEditor = dynamic_cast<CLCEdit*>(FindControl("TextField_9"));
    m_pTitle = dynamic_cast<CLCText*>(FindControl("top_z"));
    m_pSendButton = CLCBase::AsControl(FindControl("Button_send"));
    m_pAttachSwitch = CLCBase::AsControl(FindControl("CheckBox_add"));
    CLCBase* back = CLCBase::AsControl(FindControl("return"));
    // TakeOut hands over a reference that the caller must give back. The template's is kept in
    // m_pCellTemplate until the destructor, because m_cells takes its styles from it.
    m_pCellTemplate = CLCBase::TakeOut(CLCBase::AsControl(FindControl("Panel_7")));
    if (!m_pList || !m_pList->listView || !m_pEditor || !m_pTitle || !m_pSendButton || !back || !m_pAttachSwitch ||
        !m_cells.takeStyles(m_pCellTemplate))
        return false;
    for (const char* name : kDetachedTemplates) {
        // These templates are taken out of the layout and the reference is dropped at once, since
        // nothing here keeps them. A layout without one of the names is accepted.
        if (CLCBase* held = CLCBase::TakeOut(CLCBase::AsControl(FindControl(name))))
            held->release();
    }
    for (const char* name : kHiddenPanels) {
        if (CCNode* panel = FindControl(name))
            panel->setVisible(false);
    }
    m_pList->listView->SetDelegate(this);
    m_pList->event.SetHandler(this, event_selector(vqWeChatDetailScene::OnListEvent), nullptr);
    m_pEditor->event.SetHandler(this, event_selector(vqWeChatDetailScene::OnEditorEvent), nullptr);
    back->event.SetHandler(this, event_selector(vqWeChatDetailScene::OnButton), reinterpret_cast<void*>(kReturn));
    m_pSendButton->event.SetHandler(this, event_selector(vqWeChatDetailScene::OnButton),
                                    reinterpret_cast<void*>(kSend));
    m_pSendButton->setVisible(false);
    if (CLCBase* cancel = CLCBase::AsControl(FindControl("Button_cancel_0")))
        cancel->event.SetHandler(this, event_selector(vqWeChatDetailScene::OnButton),
                                 reinterpret_cast<void*>(kCancelSelect));
    m_pBottomPanel = CLCBase::AsControl(FindControl("Panel_88_0"));
    m_pEmojiDrawer = CLCBase::AsControl(FindControl("Panel_88"));
    m_pAttachDrawer = CLCBase::AsControl(FindControl("Panel_87"));
    m_pInputBar = CLCBase::AsControl(FindControl("Panel_18"));
    m_pEmojiSwitch = dynamic_cast<CLCCheckButton*>(FindControl("CheckBox_expression"));
    // The panels and the emoji switch are required, because showDrawer and bindGrowth use them
    // without a check. The buttons in the table below may be absent: a null control is skipped and
    // just has no handler.
    if (!m_pBottomPanel || !m_pEmojiDrawer || !m_pAttachDrawer || !m_pInputBar || !m_pEmojiSwitch)
        return false;
    const std::pair<CLCBase*, ButtonId> switches[] = {
        {m_pEmojiSwitch, kEmojiSwitch},
        {m_pAttachSwitch, kAttachSwitch},
        {m_pAttachDrawer->FindByName("Button_cancel"), kCloseDrawer},
        {CLCBase::AsControl(FindControl("Button_group_member_2")), kSettings},
        {CLCBase::AsControl(FindControl("Button_group_member")), kGroupInfo}};
    for (const auto& [control, button] : switches) {
        if (control)
            control->event.SetHandler(this, event_selector(vqWeChatDetailScene::OnButton),
                                      reinterpret_cast<void*>(button));
    }
    // The checked state is left to showDrawer, which sets it from the drawer that really opens. If
    // the emoji grid cannot be built, the switch ends up unchecked even though it was tapped.
    m_pEmojiSwitch->manualCheck = true;
    if (auto* attach = dynamic_cast<CLCCheckButton*>(m_pAttachSwitch))
        attach->manualCheck = true;
    // Enter makes a new line; the send button and the editor's own send event send.
    if (CRichEdit* rich = m_pEditor->GetEditor())
        rich->inputFlags |= CRichEdit::kInputMultiLine;
    bindGrowth();
    bindActions();
    bindAttachments();
    return true;
}

// Runs after bindWidgets has checked m_pInputBar for null, because the parts are looked up inside
// that bar. Later changes of the editor's text are followed by m_growth.fit(), so code that sets
// the text itself must call it where the height may change.
void vqWeChatDetailScene::bindGrowth() {
    vqWeChatInputGrowth::Parts parts;
    parts.editor = m_pEditor;
    parts.bottomPanel = m_pBottomPanel;
    parts.bar = m_pInputBar;
    parts.barBackground = m_pInputBar->FindByName("Panel_20_0");
    parts.editorBackground = m_pInputBar->FindByName("Image_6");
    for (const char* name :
         {"CheckBox_voice", "CheckBox_expression", "CheckBox_add", "Button_send", "check_speak"})
        parts.buttons.push_back(m_pInputBar->FindByName(name));
    parts.list = m_pList;
    m_growth.bind(parts);
}

void vqWeChatDetailScene::bindTitle() {
    uint32_t peer = 0;
    bool group = false;
    vqChatEntry::GetChatSessionPeer(m_pSession, &peer, &group);
    m_pTitle->SetOverflowEllipsis(true, "..");
    m_pTitle->SetNickName(static_cast<int>(peer), group, "%s");
    m_pTitle->AddTouchNode(m_pTitle, this, touchnode_selector(vqWeChatDetailScene::OnTitleTouch), false);
    CCNode* groupInfo = FindControl("Button_group_member");
    CCNode* settings = FindControl("Button_group_member_2");
    // The two buttons exclude each other: a group session shows the group info button, a session
    // with one person shows the settings button.
    if (groupInfo)
        groupInfo->setVisible(group);
    if (settings)
        settings->setVisible(!group);
}

// Only web addresses are fetched; anything else names a picture of this computer the user chose.
void vqWeChatDetailScene::refreshBackground() {
    const std::string path = vqApp::GetChatBackground(m_pSession->getSessionId());
    // The path is compared with the last one applied, so coming back to the screen does not load
    // the same picture again. An empty path clears the picture, and a path with some other scheme
    // matches no branch and leaves the picture as it is.
    if (m_pBackground == nullptr || path == m_strBackgroundPath)
        return;
    m_strBackgroundPath = path;
    if (path.empty())
        m_pBackground->ClearImage();
    else if (path.rfind("http://", 0) == 0 || path.rfind("https://", 0) == 0)
        m_pBackground->SetImageURL(path.c_str());
    else if (path.find("://") == std::string::npos)
        m_pBackground->SetImageFile(path.c_str());
}

// Runs on the first showing and again whenever a screen pushed from here is closed, so what it
// sets up must bear repeating. onExit undoes the listeners set here.
void vqWeChatDetailScene::onEnter() {
    CEasyScene::onEnter();
    refreshBackground();
    // OnEditorEvent turns the watch off when it opens the member picker and onRemindPicked turns
    // it on again. If the user returns without a pick, this line is what lets the next typed "@"
    // open the picker.
    m_bMentionWatch = true;
    vqChatEntry::SetCurrentSessionKey(m_pSession->getSessionId());
    // The listener is set before the queries below, so that even an answer given at once reaches
    // onRecords.
    m_pSession->listener().set(
        this, static_cast<vqIMSessionItemInfo::Listener::Callback>(&vqWeChatDetailScene::onRecords), 0);
    m_pList->listView->EnableShowNext(m_bHasNewer);
    m_pList->listView->EnableShowPrev(m_bHasOlder);
    CGroupInfo* zone = m_pSession->getZoneId() != 0 ? vqChatEntry::CurrentZone() : nullptr;
    // shows() filters by this flag, so it has to be known before a query can deliver records.
    m_bTeacherOnly = zone != nullptr && zone->m_nTeacherOnly == 1;
    std::string openAt;
    int64_t openAtTime = 0;
    // A record to open at takes the place of the normal load: jumpTo scrolls to it or queries the
    // page around it. Otherwise the latest records are asked for.
    if (vqChatEntry::TakeOpenAtRecord(m_pSession->getSessionId(), &openAt, &openAtTime))
        jumpTo(openAt, openAtTime);
    else if (vqIMRecordList* records = m_pSession->getRecordList())
        records->queryLatest();
    if (m_pPinned) {
        m_pPinned->setCanManage(canManage());
        m_pPinned->onEntry();
    }
    CGlobalEvent::AddListener(vqEvents::kMutedChanged, 0, this,
                              globalevent_selector(vqWeChatDetailScene::OnMutedChanged), nullptr);
    checkMuted();
    readGroupState();
}

void vqWeChatDetailScene::onExit() {
    CEasyScene::onExit();
    // Leaving the screen drops a video still being prepared.
    m_video.Stop();
    unschedule(schedule_selector(vqWeChatDetailScene::stepVideo));
    // The session has one listener. If another object has set itself there meanwhile, clearing it
    // would cut off that object's reports, so only our own entry is removed.
    if (m_pSession->listener().target() == this)
        m_pSession->listener().clear();
    clearContentCallbacks();
    m_menu.close();
    CGlobalEvent::RemoveListener(vqEvents::kMutedChanged, this,
                                 globalevent_selector(vqWeChatDetailScene::OnMutedChanged));
}

// Message contents hold a plain pointer to this screen as callback target. It is taken away here
// so that a report arriving after the screen is left, or after its rows are dropped, does not call
// into it. Rows without a node have no content to clear.
void vqWeChatDetailScene::clearContentCallbacks() {
    for (vqListViewCellNodeData* row : m_rows) {
        if (IWeChatContent* content = vqWeChatMessageCell::contentOf(nodeOf(row)))
            content->setResourceCallback(nullptr, nullptr, std::string());
    }
}

void vqWeChatDetailScene::keyBackClicked() {
    back();
}

// Each call closes one layer: first the menu, then the multi-select mode, and only then the
// screen. With the menu open during a selection, it takes two calls to leave the selection.
void vqWeChatDetailScene::back() {
    if (m_menu.isOpen()) {
        m_menu.close();
        return;
    }
    if (m_select.isOn()) {
        leaveMultiSelect();
        return;
    }
    CCDirector* director = CCDirector::sharedDirector();
    // The scene is popped only while the one holding this layer is running, so a late call cannot
    // close another screen. The count check keeps the last scene, since popping it would end the
    // director.
    if (director->getRunningScene() == getParent() && director->getSceneStackCount() > 1)
        director->popScene();
}

// ---- sending

bool vqWeChatDetailScene::sendContent(vqJson* body) {
    vqImServiceObject* service = vqChatEntry::GetImService();
    if (service == nullptr || body == nullptr)
        return false;
    const int me = vqChatEntry::GetLoginUserId();
    const int zoneId = m_pSession->getZoneId();
    uint32_t peer = 0;
    bool group = false;
    // The peer is passed only for a session with one person; a group message goes out with
    // receiver 0 and is addressed by the zone id.
    vqChatEntry::GetChatSessionPeer(m_pSession, &peer, &group);
    // Bodies without attachments (the only ones composed here yet) go out as they are composed, never
    // waiting for a cell that a scrolled-away list may not build.
    return service->sendMessage(zoneId, me, group ? 0 : static_cast<int>(peer), body, true);
}

void vqWeChatDetailScene::tellSendFailed() {
    GetDialogServices().ShowAutoClearToast(GetMsgString("@msg_failtosendchat", ""), 0, kNoticeSeconds,
                                           kNoticeText, kNoticeBack);
}

void vqWeChatDetailScene::sendEditorText() {
    if (m_muted.isMuted())
        return;
    const char* typed = m_pEditor->GetText();
    if (typed == nullptr || *typed == '\0')
        return;
    // Text of blanks only is not sent: the editor is emptied and the bar fitted again. Otherwise
    // the trimmed text goes out, so "  hi " is sent as "hi".
    const std::string text = vqChatTexts::TrimBlanks(typed);
    if (text.empty()) {
        m_pEditor->SetPlainText(std::string());
        m_growth.fit();
        return;
    }
    vqJson body;
    body.setStdString("Type", "text");
    body.setStdString("Text", text);
    // On failure the method leaves before the editor is cleared, so the typed text stays and the
    // user can send it again.
    if (!sendContent(&body)) {
        tellSendFailed();
        return;
    }
    m_pEditor->SetPlainText(std::string());
    // The draft must match the emptied editor, because OnEditorEvent compares the next text with
    // it. After a send, a single typed "@" is then one character longer than the empty draft and
    // opens the picker.
    m_strDraft.clear();
    m_pSendButton->setVisible(false);
    m_pAttachSwitch->setVisible(true);
    m_growth.fit();
}

vqIMRecordItemInfo* vqWeChatDetailScene::findRecord(const std::string& key) {
    vqIMRecordList* records = m_pSession->recordListIfMade();
    // Only records with a key in m_records are found, so a late report or tap for a message that
    // was removed or filtered out ends here with null, even if the record list still has it.
    if (records == nullptr || !m_records.contains(key))
        return nullptr;
    return records->findByCbId(key);
}

void vqWeChatDetailScene::onContentReport(const std::string& key, int code) {
    vqIMRecordItemInfo* record = findRecord(key);
    if (record == nullptr)
        return;
    // These two error codes rule out a resend. With 10303 a tap to retry shows a message box and
    // other reports do nothing; with 10202 every report is ignored.
    if (record->m_nErrorCode == 10303) {
        if (code == IWeChatContent::kRetry)
            GetDialogServices().ShowMsgBox(GetMsgString("@groupinfo_need_validation", ""), nullptr, 1, nullptr,
                                           nullptr);
        return;
    }
    if (record->m_nErrorCode == 10202)
        return;
    // Only a record that is still composed or has failed is sent again. A delivered one is left
    // alone, so a repeated report cannot send the same message twice.
    if (record->m_nStatus == vqIMRecordItemInfo::kComposed || record->m_nStatus == vqIMRecordItemInfo::kFailed)
        record->resend();
}

// ---- the record list's reports

void vqWeChatDetailScene::onRecords(const std::vector<vqIMRecordItemInfo*>* records, int code, int) {
    if (records == nullptr)
        return;
    switch (code) {
    case vqIMRecordList::kAdded:
        onAdded(*records);
        break;
    case vqIMRecordList::kRemoved:
        onRemoved(*records);
        break;
    case vqIMRecordList::kChanged:
        onChanged(*records);
        break;
    case vqIMRecordList::kPage:
        onPage(*records);
        break;
    // The passed records are not used; the latest ones are queried anew. The present rows stay
    // until the answer comes in as a report of its own.
    case vqIMRecordList::kReload:
        if (vqIMRecordList* list = m_pSession->recordListIfMade())
            list->queryLatest();
        break;
    case vqIMRecordList::kUnreadWindow:
        onInitialLoad(*records);
        break;
    default:
        break;
    }
}

void vqWeChatDetailScene::onInitialLoad(const std::vector<vqIMRecordItemInfo*>& records) {
    clearCells();
    m_strFirstUnread.clear();
    m_strMention.clear();
    const int me = vqChatEntry::GetLoginUserId();
    int64_t newestDelivered = 0;
    int unread = 0;
    for (vqIMRecordItemInfo* record : records) {
        // This counts before the filter below, so the read time also moves past delivered records
        // that teacher-only mode hides. Records that are not delivered do not count.
        if (record->m_nStatus == vqIMRecordItemInfo::kDelivered)
            newestDelivered = std::max(newestDelivered, record->m_nTs);
        if (!shows(record))
            continue;
        m_records.append(record->cbId());
        addCell(record->cbId());
        if (record->m_nFrom == me || record->m_nTs <= m_pSession->m_nLastRead)
            continue;
        // Records come newest first, so the last assignment wins and leaves the oldest unread one.
        // With a last read time of 100 and records from others at 130, 120, 110 and 90, three are
        // unread and the key is that of 110. The mention is chosen the same way.
        m_strFirstUnread = record->cbId();
        ++unread;
        if (vqChatEntry::ChatRecordMentionsMe(record))
            m_strMention = record->cbId();
    }
    m_bHasOlder = static_cast<int>(records.size()) >= kFullPage;
    m_pList->listView->EnableShowPrev(m_bHasOlder);
    sortAndRefresh(Scroll::Newest);
    // The tips need the cells in their final places, because they appear only for rows out of
    // view. The read time moves afterwards, as the unread count above was made against the old
    // value.
    showTips(unread);
    if (newestDelivered > m_pSession->m_nLastRead)
        updateRecordListReadTime(newestDelivered);
}

bool vqWeChatDetailScene::shows(vqIMRecordItemInfo* record) {
    // In teacher-only mode the user's own messages and those of staff stay visible; without it
    // nothing is filtered. Each path that adds a reported record asks this first, while a jump
    // target is added without it.
    return !m_bTeacherOnly || record->m_nFrom == vqChatEntry::GetLoginUserId() ||
           vqChatEntry::IsStaffSender(record);
}

bool vqWeChatDetailScene::isOlder(const std::string& a, const std::string& b) {
    vqIMRecordList* list = m_pSession->recordListIfMade();
    vqIMRecordItemInfo* left = list ? list->findByCbId(a) : nullptr;
    vqIMRecordItemInfo* right = list ? list->findByCbId(b) : nullptr;
    // If either record cannot be found the answer is false, which callers take as "not older".
    return left && right && recordBefore(left, right);
}

void vqWeChatDetailScene::onAdded(const std::vector<vqIMRecordItemInfo*>& records) {
    // The position must be read before rows are added, since sorting changes the content height
    // and the offset. A user at the newest end follows new messages; one reading further up stays
    // where they are.
    const bool follow = nearNewestEnd();
    bool added = false;
    for (vqIMRecordItemInfo* record : records) {
        const std::string& key = record->cbId();
        if (m_records.contains(key) || !shows(record))
            continue;
        // Older than everything shown while older pages remain: paging brings it in its place.
        const std::string* oldest = m_records.objectAt(m_records.size() - 1);
        // Say the rows go down to time 200, older pages remain, and a record of time 150 is
        // reported. Adding it would make it the anchor of the next older page, and the messages
        // between 150 and 200 would never be asked for.
        if (m_bHasOlder && oldest && isOlder(key, *oldest))
            continue;
        // The answer tells whether a shown key is older than the new one, which keeps m_records
        // ordered from the newest at position 0 to the oldest at the end. CompareCellData and
        // requestPage rely on this order.
        m_records.insertOrdered(key, [this](const std::string& shown, const std::string& added) {
            return isOlder(shown, added);
        });
        addCell(key);
        takeReadTime(record);
        added = true;
    }
    if (added)
        sortAndRefresh(follow ? Scroll::Newest : Scroll::KeepTop);
}

void vqWeChatDetailScene::onRemoved(const std::vector<vqIMRecordItemInfo*>& records) {
    for (vqIMRecordItemInfo* record : records) {
        // removeCell does nothing for a key without a row, so a report about a message that is not
        // shown is harmless here.
        removeCell(record->cbId());
        m_records.remove(record->cbId());
    }
    sortAndRefresh(Scroll::KeepTop);
}

void vqWeChatDetailScene::onChanged(const std::vector<vqIMRecordItemInfo*>& records) {
    bool changed = false;
    for (vqIMRecordItemInfo* record : records) {
        const std::string& key = record->cbId();
        if (!m_records.contains(key))
            continue;
        takeReadTime(record);
        // The row is replaced by a fresh one, so its node is built again from the record's new
        // state. The key stays at its position in m_records, and the sort puts the new row where
        // the old one was.
        removeCell(key);
        addCell(key);
        changed = true;
    }
    if (changed)
        sortAndRefresh(Scroll::KeepTop);
}

void vqWeChatDetailScene::onPage(const std::vector<vqIMRecordItemInfo*>& records) {
    // A jump and an ordinary page are answered by the same report code; only this flag, set next
    // to the query, tells them apart.
    if (m_bPageIsJump) {
        onJumpPage(records);
        return;
    }
    removeTips();
    std::vector<std::string> fresh;
    for (vqIMRecordItemInfo* record : records) {
        // The anchor is left out because the page may contain it, and keys already shown are left
        // out because a message can also have arrived through onAdded while the query ran.
        if (record->cbId() != m_strAnchor && !m_records.contains(record->cbId()) && shows(record))
            fresh.push_back(record->cbId());
    }
    m_strAnchor.clear();
    if (m_nPageDirection == 1) {
        for (const std::string& key : fresh)
            m_records.append(key);
    } else {
        // The page is ordered newest first, so for the newer end it is walked backwards. For a
        // page 9, 8, 7 the inserts at the front are 7, 8, 9, which leaves 9 at position 0.
        for (auto at = fresh.rbegin(); at != fresh.rend(); ++at)
            m_records.insertFront(*at);
    }
    for (const std::string& key : fresh)
        addCell(key);
    // The whole page is counted, not just the new rows. A full page of which the filter hid nearly
    // all still means that there may be more in this direction.
    const bool more = static_cast<int>(records.size()) >= kFullPage;
    if (m_nPageDirection == 1)
        m_bHasOlder = more;
    else
        m_bHasNewer = more;
    m_pList->listView->EnableShowPrev(m_bHasOlder);
    m_pList->listView->EnableShowNext(m_bHasNewer);
    // Older rows grow the list above the reader, so the distance to the bottom is kept; newer rows
    // grow it below, so the distance to the top is kept.
    sortAndRefresh(m_nPageDirection == 1 ? Scroll::KeepBottom : Scroll::KeepTop);
}

// Direction 1 asks for older messages and starts from the last key, -1 asks for newer ones and
// starts from position 0. With no rows, or a record that cannot be found, nothing is asked and the
// loaders stay as they are.
void vqWeChatDetailScene::requestPage(int direction) {
    const std::string* anchorKey =
        direction == 1 ? m_records.objectAt(m_records.size() - 1) : m_records.objectAt(0);
    vqIMRecordItemInfo* anchor = anchorKey ? findRecord(*anchorKey) : nullptr;
    vqIMRecordList* list = m_pSession->recordListIfMade();
    if (anchor == nullptr || list == nullptr)
        return;
    m_strAnchor = anchor->cbId();
    m_nPageDirection = direction;
    m_bPageIsJump = false;
    // Both loaders are off until onPage sets them again. A second request in between would
    // overwrite the anchor and direction that the first answer still needs.
    m_pList->listView->EnableShowPrev(false);
    m_pList->listView->EnableShowNext(false);
    list->queryPage(anchor->m_nTs, anchor->cbId(), direction);
}

// Only times the server gave (delivered or acknowledged records) move the read time.
void vqWeChatDetailScene::takeReadTime(vqIMRecordItemInfo* record) {
    if (record->m_nStatus == vqIMRecordItemInfo::kDelivered && record->m_nTs > m_pSession->m_nLastRead)
        updateRecordListReadTime(record->m_nTs);
}

void vqWeChatDetailScene::updateRecordListReadTime(int64_t time) {
    CCLog("-----------updateRecordListReadTime---------------- %lld", static_cast<long long>(time));
    // onInitialLoad and takeReadTime call this only with a time later than m_nLastRead, so through
    // them the read time moves forward only. The new value is stored before saving, counting and
    // sending.
    m_pSession->m_nLastRead = time;
    m_pSession->save();
    m_pSession->recountUnread(true);
    m_pSession->sendLastRead();
}

// ---- cells

void vqWeChatDetailScene::addCell(const std::string& key) {
    vqListViewCellNodeData* data = vqListViewCellNodeData::createWithObject(CCString::create(key));
    if (data == nullptr || !m_pList->listView->AddCell(data))
        return;
    // The row is kept in m_rows beyond this call and needs a reference of its own, given back in
    // removeCell, clearCells or the destructor. A row the list refuses is not kept, so m_rows
    // holds only rows that the list accepted.
    data->retain();
    m_rows.push_back(data);
}

void vqWeChatDetailScene::removeCell(const std::string& key) {
    auto at = std::find_if(m_rows.begin(), m_rows.end(), [&](vqListViewCellNodeData* row) {
        const std::string* held = keyOf(row);
        return held && *held == key;
    });
    if (at == m_rows.end())
        return;
    vqListViewCellNodeData* row = *at;
    m_rows.erase(at);
    // The callback is removed while the row can still reach its node. The release comes last,
    // because RemoveCell still needs the row and this may be its final reference.
    if (IWeChatContent* content = vqWeChatMessageCell::contentOf(nodeOf(row)))
        content->setResourceCallback(nullptr, nullptr, std::string());
    m_pList->listView->RemoveCell(row);
    row->release();
}

void vqWeChatDetailScene::clearCells() {
    removeTips();
    // The contents can be reached only through the rows and their nodes, so the callbacks go
    // first, then the cells, and the references in m_rows last.
    clearContentCallbacks();
    m_pList->listView->RemoveAllCells();
    for (vqListViewCellNodeData* row : m_rows)
        row->release();
    m_rows.clear();
    m_records.clear();
}

// Rebuilding replaces the cell nodes, which must not happen under a finger or an open menu. While
// one is in use, rebuildOnceFree checks again on each scheduled step, and stops its schedule
// before the one rebuild.
void vqWeChatDetailScene::rebuildCellsWhenFree() {
    if (rowsInUse())
        schedule(schedule_selector(vqWeChatDetailScene::rebuildOnceFree));
    else
        rebuildCells();
}

void vqWeChatDetailScene::rebuildOnceFree(float) {
    if (rowsInUse())
        return;
    unschedule(schedule_selector(vqWeChatDetailScene::rebuildOnceFree));
    rebuildCells();
}

bool vqWeChatDetailScene::rowsInUse() {
    if (m_menu.isOpen())
        return true;
    for (vqListViewCellNodeData* row : m_rows) {
        auto* cell = dynamic_cast<CLCBase*>(nodeOf(row));
        // A pending tap counts as use too: the finger is already up, but the tap is still to be
        // reported for this cell.
        if (cell && (cell->GetPressedNode() || cell->IsTapPending()))
            return true;
    }
    return false;
}

void vqWeChatDetailScene::sortAndRefresh(Scroll scroll) {
    CListView* list = m_pList->listView;
    const float viewHeight = list->getViewSize().height;
    // Both distances are taken before the reload changes the content height. At the top the offset
    // is view minus content, so fromTop is 0 there; with view 800, content 2000 and offset -700 it
    // is 500.
    const float fromTop = list->getContentOffset().y + list->getContentSize().height - viewHeight;
    const float fromBottom = list->getContentOffset().y;
    list->SortCells(nullptr);
    list->Reload();
    switch (scroll) {
        case Scroll::Newest:
            list->ScrollToEnd(false);
            break;
        case Scroll::Oldest:
            list->ScrollToBeginning(false);
            break;
        // What the user reads stays in place: rows that came below it, or older ones above it, push the rest.
        case Scroll::KeepTop:
            list->MeasureAllFrom(0);
            // With fromTop 500 and view 800, content grown from 2000 to 2300 gives an offset of
            // -1000, again 500 below the top. If content shrinks to 1200 the sum is 100, and the
            // limit of 0 keeps the list from leaving a gap below its last row.
            list->setContentOffset(
                CCPoint(0, std::min(0.0f, fromTop - list->getContentSize().height + viewHeight)));
            break;
        case Scroll::KeepBottom:
            list->MeasureAllFrom(0);
            list->setContentOffset(CCPoint(0, fromBottom));
            break;
    }
    // The rows have moved, so an open menu has to be placed anew beside its message.
    keepMenuByItsBubble();
}

bool vqWeChatDetailScene::nearNewestEnd() {
    CListView* list = m_pList->listView;
    const float view = list->getViewSize().height;
    const float content = list->getContentSize().height;
    // The newest end lies at offset 0 when the content fills the view. Shorter content rests
    // against the top instead: with view 800 and content 300 the offset there is 500.
    const float end = view > content ? view - content : 0;
    return std::fabs(list->getContentOffset().y - end) < kFollowDistance;
}

CCNode* vqWeChatDetailScene::CreateCellNode(vqListViewCellNodeData* data) {
    const std::string* key = keyOf(data);
    vqIMRecordItemInfo* record = key ? findRecord(*key) : nullptr;
    if (record == nullptr)
        return nullptr;
    const int position = m_records.indexOf(*key);
    // The next position holds the next older message, whose time the cell gets for comparison. For
    // the oldest row loaded there is none, and olderTs stays null.
    const std::string* olderKey = m_records.objectAt(position + 1);
    vqIMRecordItemInfo* older = olderKey ? findRecord(*olderKey) : nullptr;
    vqWeChatMessageCell::Input input;
    input.record = record;
    input.mine = record->m_nFrom == vqChatEntry::GetLoginUserId();
    input.staff = m_pSession->getZoneId() != 0 && vqChatEntry::IsStaffSender(record);
    input.olderTs = older ? &older->m_nTs : nullptr;
    // Counts as played if the user sent it, if its read flag is set, or if it is no later than the
    // last read time.
    input.played = input.mine || record->m_nReadFlag != 0 || record->m_nTs <= m_pSession->m_nLastRead;
    input.width = m_pList->listView->getViewSize().width;
    if (!input.mine && m_pSession->getZoneId() != 0 && record->m_nZoneId != 0)
        input.senderName = vqChatEntry::SenderDisplayName(record);
    CLCBase* cell = m_cells.build(input);
    if (cell == nullptr)
        return nullptr;
    // The key is put on the cell and on the avatar because each touch handler gets only its node
    // and finds the record through the node's user object: onCellTapped from the cell,
    // OnAvatarTouch from the avatar.
    cell->setUserObject(CCString::create(*key));
    if (!input.mine && m_pSession->getZoneId() != 0) {
        if (CLCBase* avatar = cell->FindByName("_userImage")) {
            avatar->setUserObject(CCString::create(*key));
            cell->AddTouchNode(avatar, this, touchnode_selector(vqWeChatDetailScene::OnAvatarTouch), false);
        }
    }
    // Command messages get neither a touch on the bubble nor a check box, so they cannot be picked
    // in multi-select mode.
    const bool command = record->getContent()->getKind() == vqWeChatContentBaseInfor::kCommand;
    if (CCNode* bubble = cell->getChildByTag(vqWeChatMessageCell::kContentTag); bubble && !command)
        cell->AddTouchNode(bubble, this, touchnode_selector(vqWeChatDetailScene::OnBubbleTouch), false);
    if (m_select.isOn() && !command)
        vqWeChatMultiSelect::decorateCell(cell, input.mine, m_select.isSelected(*key), this,
                                          event_selector(vqWeChatDetailScene::OnCheckCell));
    bindVoice(cell);
    if (IWeChatContent* content = vqWeChatMessageCell::contentOf(cell)) {
        // A new node starts from the record's present status. The key is handed over with the
        // callback, so that a report leads back to the message through findRecord rather than
        // through a stored record pointer.
        content->onResourceState(resourceStateOf(record->m_nStatus));
        content->setResourceCallback(
            this, static_cast<IWeChatContent::ResourceCallback>(&vqWeChatDetailScene::onContentReport), *key);
    }
    return cell;
}

int vqWeChatDetailScene::CompareCellData(vqListViewCellNodeData* a, vqListViewCellNodeData* b) {
    const std::string* left = keyOf(a);
    const std::string* right = keyOf(b);
    if (!left || !right)
        return 0;
    // Position 0 is the newest: larger positions (older) come first, at the top.
    return m_records.indexOf(*left) < m_records.indexOf(*right) ? 1 : -1;
}

float vqWeChatDetailScene::MeasureCell(vqListViewCellNodeData*, CCNode* node) {
    // Without a node there is no height to measure, and -1 says so.
    return node ? node->getContentSize().height : -1;
}

void vqWeChatDetailScene::OnReleaseCell(vqListViewCellNodeData*, CCNode* node) {
    // The list gives this node up, so its content must no longer report to the screen.
    // CreateCellNode sets the callback again if the row is built once more.
    if (IWeChatContent* content = vqWeChatMessageCell::contentOf(node))
        content->setResourceCallback(nullptr, nullptr, std::string());
}

// ---- events

bool vqWeChatDetailScene::OnListEvent(int id, void* p1, void*, void*) {
    switch (id) {
    case CListView::kShowPrev:
        requestPage(1);
        return true;
    case CListView::kShowNext:
        requestPage(-1);
        return true;
    case CListView::kScrollAction:
        // As soon as the row that either tip points to is in view, both tips go. The first test
        // spares the search through the rows when no tip is shown.
        if ((m_pUnreadTip || m_pMentionTip) &&
            ((!m_strFirstUnread.empty() && isCellVisible(m_strFirstUnread)) ||
             (!m_strMention.empty() && isCellVisible(m_strMention))))
            removeTips();
        return true;
    case CListView::kOwnerTap:
        onCellTapped(static_cast<CCNode*>(p1));
        return true;
    // The list takes a quick second touch as its own double tap and reports no row for it.
    case CListView::kDoubleTap:
        if (!m_select.isOn() && !m_menu.isOpen() && !m_strLastTapped.empty())
            onSecondTap(m_strLastTapped);
        return true;
    default:
        return false;
    }
}

bool vqWeChatDetailScene::OnEditorEvent(int id, void*, void* p2, void*) {
    // A muted user's editor takes nothing.
    if (m_muted.isMuted())
        return true;
    if (id == CLCEdit::kEventPasteAddress || id == CLCEdit::kEventPastePicture ||
        id == CLCEdit::kEventFetchAddress)
        return onPaste(id, static_cast<const char*>(p2));  // the control passes the pasted text second
    if (id == CRichEdit::kEventEnter) {
        sendEditorText();
        return true;
    }
    if (id == CLCEdit::kEventFocus) {
        // Focus in the editor closes an open drawer, so that the drawer and text input do not
        // compete for the bottom of the screen.
        showDrawer(Drawer::None);
        return false;
    }
    if (id != CLCEdit::kEventChanged)
        return false;
    const char* typed = m_pEditor->GetText();
    const std::string text = typed ? typed : "";
    m_pSendButton->setVisible(!text.empty());
    m_pAttachSwitch->setVisible(text.empty());
    m_growth.fit();
    // Only a typed "@" opens the picker: a paste that ends in "@" grows the text by more.
    const bool typedAt = text.size() == m_strDraft.size() + 1 && text.compare(0, m_strDraft.size(), m_strDraft) == 0 &&
                         text.back() == '@';
    // The draft is the text before this change, so it is replaced only after the comparison. From
    // "hi" to "hi@" is one byte more with the same start, which counts as typed; pasting "a@" adds
    // two, and an "@" put in the middle changes the start.
    m_strDraft = text;
    if (typedAt && m_bMentionWatch && m_pSession->getZoneId() != 0) {
        if (CCScene* picker = vqWeChatDetailRemindScene::scene()) {
            // The watch goes off before the picker opens, so that no further "@" opens a second
            // one. The callback is set before the push, so the picker can report from its first
            // moment.
            m_bMentionWatch = false;
            static_cast<vqWeChatDetailRemindScene*>(picker->getUserData())->setCallback(this);
            CCDirector::sharedDirector()->pushScene(picker);
        }
    }
    return true;
}

void vqWeChatDetailScene::onRemindPicked(const std::string& name) {
    std::string text = m_pEditor->GetText() ? m_pEditor->GetText() : "";
    // The "@" that opened the picker is taken off before the whole mention is added, so "hi @"
    // with the pick Ann becomes "hi @Ann " and not "hi @@Ann ". The draft takes the same text for
    // the next comparison.
    if (!text.empty() && text.back() == '@')
        text.pop_back();
    text += "@" + vqChatTexts::ShownText(name, vqChatTexts::LineBreaks::Drop) + " ";
    m_pEditor->SetPlainText(text);
    m_strDraft = text;
    m_bMentionWatch = true;
}

void vqWeChatDetailScene::openGroupInfo() {
    CGroupInfo* zone = vqChatEntry::CurrentZone();
    if (zone == nullptr || !GetPersonInfoServices().OpenGroupInfo(zone->m_nZoneId))
        tellNotBuilt("Button_group_member");
}

void vqWeChatDetailScene::tellNotBuilt(const char* name) {
    auto* button = dynamic_cast<CLCButton*>(FindControl(name));
    vqAppEntryFactories::TellNotInThisVersion(
        button && !button->title.empty() ? button->title : GetRscString("@chat_hold_to_talk", ""));
}

bool vqWeChatDetailScene::OnButton(int id, void*, void*, void* userData) {
    if (id != CLCButton::kEventClicked)
        return false;
    const intptr_t button = reinterpret_cast<intptr_t>(userData);
    // A muted user's taps on these three buttons are taken as handled but do nothing. Return,
    // settings and group info go on working.
    if (m_muted.isMuted() && (button == kSend || button == kEmojiSwitch || button == kAttachSwitch))
        return true;
    switch (button) {
        case kReturn:
        // The button for leaving the selection shares the path of the return button, because
        // back() ends the selection before it would close the screen.
        case kCancelSelect:
            back();
            return true;
        case kSend:
            sendEditorText();
            return true;
        case kEmojiSwitch:
            showDrawer(m_drawer == Drawer::Emoji ? Drawer::None : Drawer::Emoji);
            return true;
        case kAttachSwitch:
            showDrawer(m_drawer == Drawer::Attachments ? Drawer::None : Drawer::Attachments);
            return true;
        case kCloseDrawer:
            showDrawer(Drawer::None);
            return true;
        case kSettings:
            if (CCScene* settings = vqWeChatSettingsScene::scene())
                CCDirector::sharedDirector()->pushScene(settings);
            return true;
        case kGroupInfo:
            openGroupInfo();
            return true;
        default:
            return false;
    }
}

void vqWeChatDetailScene::OnTitleTouch(CCNode*, int phase) {
    // Older rows come first, so the beginning is the oldest message loaded so far, not the newest.
    if (phase == kTouchNodeTapped)
        m_pList->listView->ScrollToBeginning(true);
}

void vqWeChatDetailScene::onCellTapped(CCNode* cell) {
    auto* key = cell ? dynamic_cast<CCString*>(cell->getUserObject()) : nullptr;
    // The release of the long press that opened the menu is no tap.
    if (m_select.isOn() || m_menu.isOpen() || key == nullptr || findRecord(key->m_sString) == nullptr)
        return;
    // This must run on each accepted tap, since it also records the time and key that the next tap
    // is compared with. It returns true only if this tap opened the text view.
    if (onSecondTap(key->m_sString))
        return;
    IWeChatContent* bubble = vqWeChatMessageCell::contentOf(cell);
    // A failed bubble asks to be sent again before it opens anything.
    if (bubble && bubble->resourceState() == IWeChatContent::kFailed) {
        bubble->onTapped();
        return;
    }
    // The opener gets the tapped record along with the shown ones. The bubble's own action runs
    // only for messages that it does not open.
    if (vqWeChatMessageOpener::Open(findRecord(key->m_sString), shownRecords(),
                                    vqChatEntry::GetLoginUserId()))
        return;
    if (bubble)
        bubble->onTapped();
}

// The result goes from newest to oldest, like m_records. Keys whose record is gone are skipped, so
// it can be shorter than m_records and its indexes need not match.
std::vector<vqIMRecordItemInfo*> vqWeChatDetailScene::shownRecords() {
    std::vector<vqIMRecordItemInfo*> shown;
    for (int i = 0; i < m_records.size(); ++i) {
        if (vqIMRecordItemInfo* record = findRecord(*m_records.objectAt(i)))
            shown.push_back(record);
    }
    return shown;
}

void vqWeChatDetailScene::OnAvatarTouch(CCNode* node, int phase) {
    auto* key = node ? dynamic_cast<CCString*>(node->getUserObject()) : nullptr;
    // Only a long press counts. The mention is added at the end of the text whatever stands there,
    // and a sender whose name has nothing to show is left out.
    vqIMRecordItemInfo* record = key && phase == kTouchNodeLongPress ? findRecord(key->m_sString) : nullptr;
    if (record == nullptr || m_select.isOn())
        return;
    const std::string name =
        vqChatTexts::ShownText(vqChatEntry::SenderDisplayName(record), vqChatTexts::LineBreaks::Drop);
    if (name.empty())
        return;
    // The inserted "@" must not open the picker.
    m_bMentionWatch = false;
    std::string text = m_pEditor->GetText() ? m_pEditor->GetText() : "";
    text += "@" + name + " ";
    m_pEditor->SetPlainText(text);
    m_strDraft = text;
    m_bMentionWatch = true;
}

// A second tap on a text within the double-tap time opens its text full screen; other kinds ignore it.
bool vqWeChatDetailScene::onSecondTap(const std::string& key) {
    const int64_t now = UiSteadyMs();
    // Both the time and the key must match. Taps at 1000 and 1300 ms on one message make a double
    // tap; at 1000 and 1500 they do not, since the gap must be below 500. When the list reports
    // the double tap itself it passes m_strLastTapped, so only the time decides.
    const bool second = now - g_lastMessageTapMs < kDoubleTapMs && key == m_strLastTapped;
    g_lastMessageTapMs = now;
    m_strLastTapped = key;
    vqIMRecordItemInfo* record = second ? findRecord(key) : nullptr;
    vqWeChatContentBaseInfor* content = record ? record->getContent() : nullptr;
    if (content == nullptr || content->getKind() != vqWeChatContentBaseInfor::kText)
        return false;
    if (CCScene* view = vqWeChatMessageDetailScene::scene(content->getText(), m_cells.messageFontSize()))
        CCDirector::sharedDirector()->pushScene(view);
    return true;
}

// ---- tips and jumps

CCNode* vqWeChatDetailScene::cellNodeOf(const std::string& key) {
    for (vqListViewCellNodeData* row : m_rows) {
        const std::string* held = keyOf(row);
        if (held && *held == key)
            return nodeOf(row);
    }
    return nullptr;
}

// The test looks at the cell's lower left corner in the list's coordinates. With a view 800 high,
// a corner at 790 counts as visible even if most of the cell is above the edge, while one at -20
// does not.
bool vqWeChatDetailScene::isCellVisible(const std::string& key) {
    CListView* list = m_pList->listView;
    for (vqListViewCellNodeData* row : m_rows) {
        const std::string* held = keyOf(row);
        CCNode* node = nodeOf(row);
        if (!held || *held != key || node == nullptr || !node->getParent())
            continue;
        const CCPoint corner = list->convertToNodeSpace(node->convertToWorldSpace(CCPoint(0, 0)));
        const CCSize view = list->getViewSize();
        return corner.x >= 0 && corner.y >= 0 && corner.x <= view.width && corner.y <= view.height;
    }
    return false;
}

CCNode* vqWeChatDetailScene::makeTip(const std::string& text, float y) {
    const float fontSize = m_pTitle->fontSize;
    auto* label = CCLabelTTF::create(text.c_str(), kTipFont, fontSize);
    label->setColor(kTipText);
    // The tip is a grey layer with a white one on top that is 2 smaller and moved by 1, which
    // leaves a border 1 wide. A label of 80 by 20 gives a tip of 100 by 40 and a fill of 98 by 38.
    const CCSize size(label->getContentSize().width + 2 * kTipPadding, label->getContentSize().height + 2 * kTipPadding);
    CTouchLayerColor* tip = CTouchLayerColor::create();
    tip->initWithColor(ccc4(kTipBorder.r, kTipBorder.g, kTipBorder.b, 255), size.width, size.height);
    auto* fill = CCLayerColor::create(ccc4(255, 255, 255, 255), size.width - 2, size.height - 2);
    fill->setPosition(ccp(1, 1));
    tip->addChild(fill);
    label->setPosition(ccp(size.width / 2, size.height / 2));
    tip->addChild(label);
    tip->setPosition(ccp(getContentSize().width - kTipMargin - size.width, y));
    tip->AddTouchNode(tip, this, touchnode_selector(vqWeChatDetailScene::OnTipTouch), false);
    // The screen owns the tip as its child. The returned pointer holds no reference, so removeTips
    // must set the member to null when it removes the node.
    addChild(tip, 100);
    return tip;
}

void vqWeChatDetailScene::showTips(int unread) {
    removeTips();
    const CCPoint listOrigin = m_pList->convertToWorldSpace(CCPoint(0, 0));
    const float listTop = listOrigin.y + m_pList->listView->getViewSize().height;
    // A tip is made only if its target is out of view, so there is something to jump to. The
    // unread tip sits near the lower end of the list and the mention tip near the top, so both can
    // show at once.
    if (unread >= 1 && !m_strFirstUnread.empty() && !isCellVisible(m_strFirstUnread)) {
        std::string text = vqChatTexts::FillPlaces(GetRscString("@chat_detail_msgcount", ""), {std::to_string(unread)});
        m_pUnreadTip = makeTip(text, listOrigin.y + kTipMargin * 6);
    }
    vqIMRecordItemInfo* mention = m_strMention.empty() ? nullptr : findRecord(m_strMention);
    if (mention && m_pSession->getZoneId() != 0 && !isCellVisible(m_strMention)) {
        const std::string name = vqChatTexts::ShownText(vqChatEntry::SenderDisplayName(mention),
                                                        vqChatTexts::LineBreaks::Drop);
        m_pMentionTip = makeTip(vqChatTexts::FillPlaces(GetRscString("@chat_msg_remaind", ""), {name}),
                                listTop - kTipMargin * 10);
    }
}

void vqWeChatDetailScene::removeTips() {
    for (CCNode** tip : {&m_pUnreadTip, &m_pMentionTip}) {
        if (*tip)
            (*tip)->removeFromParent();
        *tip = nullptr;
    }
}

void vqWeChatDetailScene::OnTipTouch(CCNode* node, int phase) {
    if (phase != kTouchNodeTapped)
        return;
    // The target is chosen and copied before removeTips, which sets m_pUnreadTip to null; after
    // that the touched node could no longer be told from the mention tip.
    const std::string target = node == m_pUnreadTip ? m_strFirstUnread : m_strMention;
    removeTips();
    if (!target.empty())
        jumpToRecord(target);
}

void vqWeChatDetailScene::jumpToRecord(const std::string& key) {
    if (vqIMRecordItemInfo* record = findRecord(key))
        jumpTo(key, record->m_nTs);
}

// The record may not be in memory yet (a found message): the page newer than its time brings it in.
void vqWeChatDetailScene::jumpTo(const std::string& key, int64_t time) {
    vqIMRecordList* list = m_pSession->getRecordList();
    if (list == nullptr)
        return;
    for (vqListViewCellNodeData* row : m_rows) {
        const std::string* held = keyOf(row);
        // A row with a node is just scrolled to, with no query. A row that has no node yet takes
        // the query path, like a message that is not loaded.
        if (held && *held == key && nodeOf(row)) {
            m_pList->listView->ScrollNodeToTop(nodeOf(row));
            return;
        }
    }
    m_strJumpTarget = key;
    m_nPageDirection = -1;
    // Flag, direction and target are set before the query, because onPage hands the answer to
    // onJumpPage only when the flag is set.
    m_bPageIsJump = true;
    list->queryPage(time, key, -1);
}

void vqWeChatDetailScene::onJumpPage(const std::vector<vqIMRecordItemInfo*>& records) {
    m_bPageIsJump = false;
    const std::string target = m_strJumpTarget;
    m_strJumpTarget.clear();
    vqIMRecordList* list = m_pSession->recordListIfMade();
    vqIMRecordItemInfo* targetRecord = list ? list->findByCbId(target) : nullptr;
    clearCells();
    for (vqIMRecordItemInfo* record : records) {
        // The target is held back here and appended after the loop. As the last key it becomes the
        // oldest row, at the top, which is where the final scroll to the oldest end shows it.
        if (record->cbId() != target && !m_records.contains(record->cbId()) && shows(record)) {
            m_records.append(record->cbId());
            addCell(record->cbId());
        }
    }
    if (targetRecord) {
        m_records.append(target);
        addCell(target);
    }
    m_bHasNewer = static_cast<int>(records.size()) >= kFullPage;
    // The query looked only towards newer messages, so whether older ones exist is not known. The
    // loader is turned on, and a short page from the first older request turns it off.
    m_bHasOlder = true;
    m_pList->listView->EnableShowPrev(m_bHasOlder);
    m_pList->listView->EnableShowNext(m_bHasNewer);
    sortAndRefresh(Scroll::Oldest);
}

// ---- drawers

void vqWeChatDetailScene::showDrawer(Drawer drawer) {
    // If the grid cannot be built, the request turns into closing the drawer, and all that follows
    // uses this final choice, so switches, panels and position agree.
    if (drawer == Drawer::Emoji && !buildEmojiGrid())
        drawer = Drawer::None;
    m_drawer = drawer;
    removeTips();
    m_pEmojiSwitch->SetChecked(drawer == Drawer::Emoji);
    if (auto* attach = dynamic_cast<CLCCheckButton*>(m_pAttachSwitch))
        attach->SetChecked(drawer == Drawer::Attachments);
    m_pEmojiDrawer->setVisible(drawer == Drawer::Emoji);
    m_pAttachDrawer->setVisible(drawer == Drawer::Attachments);
    // Open, the whole bottom panel shows; closed, only its input bar does.
    const float closedY = m_pInputBar->getContentSize().height - m_pBottomPanel->getContentSize().height;
    // With an input bar 100 high and a panel 600 high, the closed position is -500: the bar, at
    // the top of the panel, stays on screen and the rest lies below the edge.
    const CCPoint to(m_pBottomPanel->getPositionX(), drawer == Drawer::None ? closedY : 0);
    // A slide still running from an earlier opening would go on moving the panel after it was set
    // to its closed position, so it is stopped first. Closing then takes effect at once, while
    // opening slides.
    m_pBottomPanel->stopAllActions();
    if (drawer == Drawer::None)
        m_pBottomPanel->setPosition(to);
    else
        m_pBottomPanel->runAction(CCMoveTo::create(kDrawerSeconds, to));
}

bool vqWeChatDetailScene::buildEmojiGrid() {
    if (m_pEmojiGrid)
        return true;
    // The emotes are loaded when the drawer is first needed and kept until the destructor. A
    // failed load releases them and leaves null, so the next opening tries again; if only the grid
    // fails, the loaded emotes are used again.
    if (m_pEmotes == nullptr) {
        m_pEmotes = new CEmote();
        if (!m_pEmotes->Load(kEmoteCell, kEmoteCell)) {
            CCLog("can not load normal emote");
            CC_SAFE_RELEASE_NULL(m_pEmotes);
            return false;
        }
    }
    const CCSize drawer = m_pEmojiDrawer->getContentSize();
    // The grid leaves out the height of the input bar: a drawer of 600 with a bar of 100 gives a
    // grid of 500.
    const CCSize size(drawer.width, drawer.height - m_pInputBar->getContentSize().height);
    CEmoteListView* grid = CEmoteListView::create();
    if (grid == nullptr || !grid->Init(size, m_pEmotes))
        return false;
    grid->SetHandler(this, event_selector(vqWeChatDetailScene::OnEmoji), nullptr);
    // The drawer owns the grid as its child, and m_pEmojiGrid is a plain pointer whose main use
    // here is to prevent a second build.
    m_pEmojiDrawer->addChild(grid);
    m_pEmojiGrid = grid;
    return true;
}

bool vqWeChatDetailScene::OnEmoji(int id, void* p1, void*, void*) {
    if (id != CEmoteListView::kEventEmote)
        return false;
    CRichEdit* rich = m_pEditor->GetEditor();
    if (rich == nullptr)
        return true;
    // An emote event without an item stands for the delete key and removes what is before the
    // cursor; with an item, the emote's text is inserted.
    if (const auto* item = static_cast<const CEmoteItem*>(p1))
        rich->InsertText(item->text.c_str());
    else
        rich->DeleteBackward();
    return true;
}
