/*
 * Forwards held message bodies, or one share body, to a chat picked from the session rows, the
 * search or the user picker. Both factories turn their input into strings first, so the sending
 * does not read the source records' content again. A row or search pick goes through a confirm
 * box, while the user picker's choice goes straight to sendCheck. From there a group may wait for
 * its members and then its mutes before checkAndSend sends. m_nLastGroup carries across those
 * waits which group's send brings up the success box, and closing that box closes the screen.
 */
#include "features/chat/screens/vqWeChatForwardScene.h"

#include "app/public/CFriendUserInfo.h"
#include "app/public/CGroupInfo.h"
#include "app/public/vqExamScoresServices.h"
#include "app/public/vqAppEntry.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqClock.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCString.h"
#include "features/chat/core/vqIMRecordItemInfo.h"
#include "features/chat/core/vqIMRecordList.h"
#include "features/chat/core/vqIMSessionItemInfo.h"
#include "features/chat/core/vqIMSessionList.h"
#include "features/chat/screens/vqChatEntry.h"
#include "features/chat/screens/vqWeChatSearchScene.h"
#include "features/chat/screens/vqChatFileRefs.h"
#include "features/chat/screens/vqWeChatMutedState.h"
#include "features/chat/vqImServiceObject.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqNameServices.h"
#include "runtime/vqTextTables.h"
#include "runtime/vqTextUtilities.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/vqListViewCellNodeData.h"

#include <memory>
#include <utility>

using namespace cocos2d;

namespace {

// The ids travel as the userData pointer of each button's event handler; OnButton casts them back.
enum ButtonId { kCancel = 1, kSearch = 2, kPickUsers = 3 };
constexpr int kBoxOkCancel = 3;
constexpr int kBoxOk = 1;
constexpr int kAnswerOk = 1000;
constexpr ccColor3B kAvatarGround{211, 211, 211};
constexpr const char* kFileMembers[] = {"Name", "video", "preview"};

// The body as it is forwarded: without the store's refusal code; empty when it names a local file.
std::string forwardedBody(const vqIMRecordItemInfo* record) {
    vqJson body;
    // A body that does not parse gives an empty string too, and scene() leaves out a record whose
    // body is empty.
    if (!body.parse(record->body().c_str()))
        return std::string();
    body.remove("errorCode", true);
    // Each name is looked up both at the top of the body and inside "ext"; one local path in
    // either place refuses the whole record.
    for (const char* member : kFileMembers) {
        if (vqChatFileRefs::IsLocalPath(body.getString(member, "")) ||
            vqChatFileRefs::IsLocalPath(body.getChildString("ext", member, "")))
            return std::string();
    }
    std::string text;
    return body.toString(&text) ? text : std::string();
}

// Wraps the share as a text message: the top "Text" is a notice from the string table, and the
// link itself lies in "ext". Two fields change their names on the way: "description" becomes
// "cont" and "resource" becomes "image". A field the share lacks goes out as an empty string.
std::string shareBodyOf(vqJson* share) {
    vqJson body;
    body.setString("Type", "text");
    body.setString("Text", GetRscString("@wechat_version_toolow", ""));
    vqJson* ext = body.getObject("ext", true);
    ext->setInt("type", 1);
    ext->setString("title", share->getString("title", ""));
    ext->setString("cont", share->getString("description", ""));
    ext->setString("image", share->getString("resource", ""));
    ext->setString("url", share->getString("url", ""));
    std::string text;
    return body.toString(&text) ? text : std::string();
}

// The signed-in user's mute end in the zone, 0 when not muted there.
int64_t mutedUntilIn(CGroupInfo* zone) {
    return vqWeChatMutedState::MutedUntil(zone, vqChatEntry::GetLoginUserId());
}

// An end of -1 is a mute without end, while 0 or a past time is no mute. With the clock at 1000,
// an end of 1001 still mutes and an end of 1000 does not.
bool mutedNow(int64_t until) {
    return until == -1 || until > vq_now();
}

// Muted in the group where the forward started for longer than five years, or without end: nowhere.
bool mutedLongHere() {
    // With no current zone the end counts as 0 and the answer is false. A shorter mute does not
    // stop the forward here; if the target is a muted group, checkAndSend refuses it.
    CGroupInfo* zone = vqChatEntry::CurrentZoneWithMembers();
    const int64_t until = zone ? mutedUntilIn(zone) : 0;
    return until == -1 || (until > 0 && until - vq_now() > vqWeChatMutedState::kLongMuteSeconds);
}

void tell(const char* key, bool rsc) {
    GetDialogServices().ShowMsgBox(rsc ? GetRscString(key, "") : GetMsgString(key, ""), nullptr, kBoxOk,
                                   nullptr, nullptr);
}

}  // namespace

// Null when there is neither a record nor a share body. The source key is read now because sendAll
// later looks for the records in the session that was current at creation. A screen whose init
// fails is deleted directly, since it has not been autoreleased yet.
vqWeChatForwardScene* vqWeChatForwardScene::makeFor(std::vector<Held> records, std::string shareBody) {
    if (records.empty() && shareBody.empty())
        return nullptr;
    auto* screen = new vqWeChatForwardScene();
    screen->m_records = std::move(records);
    screen->m_shareBody = std::move(shareBody);
    screen->m_sourceKey = vqChatEntry::GetCurrentSessionKey();
    if (!screen->init()) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* vqWeChatForwardScene::scene() {
    std::vector<vqIMRecordItemInfo*> given;
    // The vector is copied, and its record pointers are used only during this call. When both
    // parameters are set, "relayrecs" wins.
    if (auto* many = static_cast<std::vector<vqIMRecordItemInfo*>*>(GetGlobalParam("relayrecs")))
        given = *many;
    else if (auto* one = static_cast<vqIMRecordItemInfo*>(GetGlobalParam("relayrec")))
        given.push_back(one);
    std::vector<Held> records;
    // Null records and records that may not be forwarded are left out one by one. Of three records
    // with one naming a local file, two are held; with none left, makeFor returns null and so does
    // this method.
    for (vqIMRecordItemInfo* record : given) {
        std::string body = record ? forwardedBody(record) : std::string();
        if (!body.empty())
            records.push_back({record->cbId(), std::move(body)});
    }
    vqWeChatForwardScene* screen = makeFor(std::move(records), std::string());
    return screen ? SceneHolding(screen) : nullptr;
}

CCScene* vqWeChatForwardScene::sceneWithShare(vqJson* share) {
    const int type = share ? share->getInt("type", -1) : -1;
    // A null share gets type -1, which already satisfies the first half of the condition, so the
    // pointer is not used for the URL.
    if ((type != 0 && type != 4 && type != 5 && type != 6) || *share->getString("url", "") == '\0')
        return nullptr;
    vqWeChatForwardScene* screen = makeFor({}, shareBodyOf(share));
    return screen ? SceneHolding(screen) : nullptr;
}

vqWeChatForwardScene::~vqWeChatForwardScene() {
    // These are the references taken in fillList, one for each row.
    for (vqListViewCellNodeData* row : m_rows)
        row->release();
    CC_SAFE_RELEASE(m_pTemplate);
}

bool vqWeChatForwardScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    m_pList = dynamic_cast<CLCListView*>(FindControl("ListView_16"));
    // The template leaves the layout and is kept for CreateCellNode, which clones it for each row;
    // its height is also the height of every row.
    m_pTemplate = CLCBase::TakeOut(CLCBase::AsControl(FindControl("button_new_friends")));
    if (!m_pList || !m_pList->listView || !m_pTemplate)
        return false;
    m_pList->listView->SetDelegate(this);
    m_pList->event.SetHandler(this, event_selector(vqWeChatForwardScene::OnListEvent), nullptr);
    const std::pair<const char*, ButtonId> buttons[] = {
        {"Button_cancel", kCancel}, {"search", kSearch}, {"Button_new_chat", kPickUsers}};
    // A button the layout lacks is passed over, whereas a missing list or row template fails init.
    for (const auto& [name, button] : buttons) {
        if (CLCBase* control = CLCBase::AsControl(FindControl(name)))
            control->event.SetHandler(this, event_selector(vqWeChatForwardScene::OnButton),
                                      reinterpret_cast<void*>(static_cast<intptr_t>(button)));
    }
    return true;
}

void vqWeChatForwardScene::onEnter() {
    CEasyScene::onEnter();
    // The rows are built again on every enter, so coming back from the search or the user picker
    // shows the session list as it is then.
    fillList();
}

void vqWeChatForwardScene::keyBackClicked() {
    close();
}

// ---- the session rows

void vqWeChatForwardScene::fillList() {
    CListView* list = m_pList->listView;
    // The cells go first, so the list is done with the rows before this screen gives up its
    // references to them.
    list->RemoveAllCells();
    for (vqListViewCellNodeData* row : m_rows)
        row->release();
    m_rows.clear();
    vqImServiceObject* service = vqChatEntry::GetImService();
    if (service == nullptr || !service->hasSessionList())
        return;
    for (vqIMSessionItemInfo* session : service->sessionList()->sessions()) {
        // A row holds the session's id and not a pointer to it. CreateCellNode and OnListEvent
        // look the session up again and can cope with one that has gone in the meantime.
        vqListViewCellNodeData* row =
            vqListViewCellNodeData::createWithObject(CCString::create(session->getSessionId()));
        // Only a row the list has accepted is retained and remembered, so m_rows holds just the
        // rows that fillList must release next time.
        if (row && list->AddCell(row)) {
            row->retain();
            m_rows.push_back(row);
        }
    }
    list->Reload();
}

float vqWeChatForwardScene::GetCellHeight(vqListViewCellNodeData*) {
    return m_pTemplate->getContentSize().height;
}

CCNode* vqWeChatForwardScene::CreateCellNode(vqListViewCellNodeData* data) {
    auto* key = data ? dynamic_cast<CCString*>(data->GetObject()) : nullptr;
    vqIMSessionItemInfo* session = key ? vqChatEntry::FindChatSession(key->m_sString) : nullptr;
    CLCBase* cell = session ? CLCBase::Clone(m_pTemplate) : nullptr;
    // A row whose session is gone, or whose data is no string, gets no cell.
    if (cell == nullptr)
        return nullptr;
    cell->setVisible(true);
    // OnListEvent reads this id from the tapped cell to find its session.
    cell->setUserObject(CCString::create(key->m_sString));
    uint32_t peer = 0;
    bool group = false;
    vqChatEntry::GetChatSessionPeer(session, &peer, &group);
    if (CLCBase* picture = cell->FindByName("_groupImage")) {
        CLCImage* logo = CLCImage::create();
        logo->InitWithRect(picture->getContentSize(), CCPoint(0, 0), kAvatarGround);
        logo->SetUserLogo(static_cast<int>(peer), group);
        picture->addChild(logo);
    }
    if (auto* name = dynamic_cast<CLCText*>(cell->FindByName("_groupName"))) {
        name->SetOverflowEllipsis(true, "..");
        name->SetNickName(static_cast<int>(peer), group, "%s");
    }
    return cell;
}

// Rows keep the session list's order.
int vqWeChatForwardScene::CompareCellData(vqListViewCellNodeData* a, vqListViewCellNodeData* b) {
    // The order is the position in m_rows. A row not found there gets the position after the last
    // one and sorts to the end; that also fits a row still being added, since fillList stores it
    // only after AddCell.
    const auto at = [this](vqListViewCellNodeData* row) {
        return std::find(m_rows.begin(), m_rows.end(), row) - m_rows.begin();
    };
    return at(a) == at(b) ? 0 : (at(a) < at(b) ? -1 : 1);
}

bool vqWeChatForwardScene::OnListEvent(int id, void* p1, void*, void*) {
    if (id != CListView::kOwnerTap)
        return false;
    auto* node = static_cast<CCNode*>(p1);
    auto* key = node ? dynamic_cast<CCString*>(node->getUserObject()) : nullptr;
    vqIMSessionItemInfo* session = key ? vqChatEntry::FindChatSession(key->m_sString) : nullptr;
    // The tap counts as handled even when its session no longer exists; events other than a tap
    // return false.
    if (session == nullptr)
        return true;
    uint32_t peer = 0;
    bool group = false;
    vqChatEntry::GetChatSessionPeer(session, &peer, &group);
    // A tapped row takes the same path as a search result, with the same confirm box.
    onSearchResultPicked(peer, group);
    return true;
}

bool vqWeChatForwardScene::OnButton(int id, void*, void*, void* userData) {
    if (id != CLCButton::kEventClicked)
        return false;
    const auto button = static_cast<ButtonId>(reinterpret_cast<intptr_t>(userData));
    if (button == kCancel) {
        close();
        return true;
    }
    if (button == kSearch) {
        openSearch();
        return true;
    }
    openUserPicker();
    return true;
}

// The user's friends (but class relations) are offered; without the picker the user is told.
void vqWeChatForwardScene::openUserPicker() {
    std::vector<vqUserPickCandidate> candidates;
    for (CFriendUserInfo* user : GetSessionDataServices().GetFriendList()) {
        if (user == nullptr || user->m_nRelMode == CFriendUserInfo::kRelMode1001)
            continue;
        vqUserPickCandidate candidate;
        candidate.name = user->m_strUserName;
        candidate.uid = static_cast<uint32_t>(user->m_nUserId);
        candidate.initials = GetPinyinInitialsUtf8(user->m_strUserName, '#');
        candidates.push_back(candidate);
    }
    // The picker may outlive this screen's use: it answers only while someone else holds the screen.
    retain();
    std::shared_ptr<vqWeChatForwardScene> held(this, [](vqWeChatForwardScene* screen) { screen->release(); });
    CCScene* picker = GetExamScoresServices().CreateSelectUserScene(
        vqExamScoresServices::kForwardRequest, candidates,
        [held](const std::vector<uint32_t>& users, const std::vector<uint32_t>& groups) {
            if (!held->isSingleReference())
                held->onUsersPicked(users, groups);
        });
    // The notice carries the button's own title as the name of the feature, or an empty one when
    // the button is missing.
    if (picker == nullptr) {
        auto* control = dynamic_cast<CLCButton*>(FindControl("Button_new_chat"));
        vqAppEntryFactories::TellNotInThisVersion(control ? control->title : std::string());
        return;
    }
    CCDirector::sharedDirector()->pushScene(picker);
}

// Users picked go first: groups picked beside them are left out. The success box comes after the last.
void vqWeChatForwardScene::onUsersPicked(const std::vector<uint32_t>& users,
                                         const std::vector<uint32_t>& groups) {
    // With users {7, 9} and groups {4}, the loop sends to 7 and then to 9, passes "last" as true
    // only for 9 and leaves 4 out. An empty choice does nothing. A false from sendCheck ends the
    // loop, because it concerns the group the forward came from and would hold for the other
    // targets as well.
    const bool toUsers = !users.empty();
    const std::vector<uint32_t>& targets = toUsers ? users : groups;
    for (size_t i = 0; i < targets.size(); ++i) {
        if (!sendCheck(targets[i], !toUsers, i + 1 == targets.size()))
            return;
    }
}

// The search only reports the picked contact or group; its records section is off.
void vqWeChatForwardScene::openSearch() {
    vqWeChatSearchScene* search = vqWeChatSearchScene::create();
    if (search == nullptr)
        return;
    search->setSearchRecords(false);
    search->setResultDelegate(this, this);
    CCDirector::sharedDirector()->pushScene(SceneHolding(search));
}

// ---- confirming and sending

void vqWeChatForwardScene::onSearchResultPicked(uint32_t id, bool isGroup) {
    // The target waits in these two members until OnConfirm, so a new pick before the answer
    // replaces the earlier one.
    m_nTarget = id;
    m_bTargetGroup = isGroup;
    std::string name;
    if (isGroup) {
        CGroupInfo* zone = GetSessionDataServices().FindZone(static_cast<int>(id));
        name = zone ? zone->GetDisplayName() : std::string();
    } else {
        bool stale = false;
        name = GetNameServices().GetDisplayName(static_cast<int>(id), false, true, &stale);
        // The box shows the name known at this moment. The fetch is given no callback, so its
        // result does not change the text of this box.
        if (name.empty() || stale)
            GetNameServices().FetchIdInfo(static_cast<int>(id), false, nullptr, nullptr, nullptr);
    }
    std::string text;
    FormatMsgString(&text, "@msg_relay_sendconfirm", name.c_str());
    GetDialogServices().ShowMsgBox(text.c_str(), nullptr, kBoxOkCancel, this,
                                   msgbox_selector(vqWeChatForwardScene::OnConfirm));
}

void vqWeChatForwardScene::OnConfirm(int eventId, int buttonId, void*, void*) {
    // Any other answer leaves the screen open with nothing sent. A single target is also the last
    // one, so its success box follows directly.
    if (eventId == CLCButton::kEventClicked && buttonId == kAnswerOk)
        sendCheck(m_nTarget, m_bTargetGroup, true);
}

// The result tells whether further targets may be tried, not whether this one was sent: a group
// that is unknown, still being read or muted for the user gives true as well. The source group's
// mute is tested again for each target.
bool vqWeChatForwardScene::sendCheck(uint32_t target, bool group, bool last) {
    if (mutedLongHere()) {
        tell("@chat_banned_info", true);
        return false;
    }
    if (!group) {
        checkAndSend(target, false, last);
        return true;
    }
    CGroupInfo* zone = GetSessionDataServices().FindZone(static_cast<int>(target));
    if (zone == nullptr)
        return true;
    // Kept in a member because the send may happen only in a later callback, which brings the
    // zone's id but not this flag.
    if (last)
        m_nLastGroup = target;
    // The target's mutes live on its members: read them first when they are not here.
    if (zone->LoadMembersFromCache())
        readTargetMuted(zone);
    else
        readTargetMembers(zone);
    return true;
}

// One wait per group: several picked groups may each be read at once.
void vqWeChatForwardScene::readTargetMembers(CGroupInfo* zone) {
    const int zoneId = zone->m_nZoneId;
    // The first request for a zone creates its reader, and later ones use it again. The map owns
    // the readers, which therefore last until the screen is destroyed.
    std::unique_ptr<vqMembersWhenRead>& read = m_memberReads[zoneId];
    if (!read)
        read = std::make_unique<vqMembersWhenRead>();
    read->read(zone, [this, zoneId](int result) { OnTargetMembers(result, zoneId); });
}

void vqWeChatForwardScene::OnTargetMembers(int result, int zoneId) {
    // The zone is looked up again by its id because it may have gone while the members were read.
    // After a failed read, or without the zone, nothing is sent to that group.
    CGroupInfo* zone = GetSessionDataServices().FindZone(zoneId);
    if (result == 0 && zone)
        readTargetMuted(zone);
}

// The server's muted list is asked for once per zone before the first check against it. A read another
// screen has in flight never calls back here: the check then takes the mutes already known.
void vqWeChatForwardScene::readTargetMuted(CGroupInfo* zone) {
    const uint32_t target = static_cast<uint32_t>(zone->m_nZoneId);
    if (!zone->MutedFetched()) {
        // When the request is accepted, OnTargetMuted goes on with the send. When it is refused
        // and no read is running, this target ends here. Only a refusal during a running read goes
        // on to the check below, as does a zone whose mutes were fetched before.
        const bool asked = zone->ReadMuted(this, (SEL_vqCallBack)(&vqWeChatForwardScene::OnTargetMuted),
                                           zone->m_nZoneId, true, 0);
        if (asked || !zone->MutedReading())
            return;
    }
    checkAndSend(target, true, target == m_nLastGroup);
}

// A failed read has told the user why (its error box); nothing is sent to that group.
void vqWeChatForwardScene::OnTargetMuted(int result, int zoneId) {
    if (result != 0)
        return;
    const uint32_t target = static_cast<uint32_t>(zoneId);
    checkAndSend(target, true, target == m_nLastGroup);
}

void vqWeChatForwardScene::checkAndSend(uint32_t target, bool group, bool last) {
    // The group test stands first, so a user's id is not looked up as a zone. A mute of any length
    // counts here, unlike the one in mutedLongHere.
    if (group && mutedNow(mutedUntilIn(GetSessionDataServices().FindZone(static_cast<int>(target))))) {
        tell("@chat_banned_info", true);
        return;
    }
    // A failed send closes the screen whichever target it was for, while a successful one before
    // the last stays silent.
    if (!sendAll(target, group)) {
        tell("@msg_failtosendchat", false);
        close();
        return;
    }
    if (!last)
        return;
    GetDialogServices().ShowMsgBox(
        GetMsgString(m_shareBody.empty() ? "@msg_relay_sendok" : "@msg_share_sendok", ""), nullptr, kBoxOk,
        this, msgbox_selector(vqWeChatForwardScene::OnDone));
}

bool vqWeChatForwardScene::sendAll(uint32_t target, bool group) {
    vqImServiceObject* service = vqChatEntry::GetImService();
    if (service == nullptr)
        return false;
    const int me = vqChatEntry::GetLoginUserId();
    // One of the two ids is set and the other is 0: group 4 gives zoneId 4 and toId 0, user 7
    // gives zoneId 0 and toId 7.
    const int zoneId = group ? static_cast<int>(target) : 0;
    const int toId = group ? 0 : static_cast<int>(target);
    std::vector<std::string> bodies;
    if (!m_shareBody.empty()) {
        bodies.push_back(m_shareBody);
    } else {
        // A record withdrawn or deleted since the screen opened is not sent.
        vqIMSessionItemInfo* source = vqChatEntry::FindChatSession(m_sourceKey);
        // Without the source session or its record list, no held record counts as still there and
        // none is added. A share body has no source record and skips this test.
        vqIMRecordList* list = source ? source->recordListIfMade() : nullptr;
        for (const Held& held : m_records) {
            if (list && list->findByCbId(held.cbId))
                bodies.push_back(held.body);
        }
    }
    bool sent = true;
    for (const std::string& text : bodies) {
        vqJson body;
        // "sent" stands last in the condition so that an earlier failure does not hold back the
        // later bodies. If the second of three fails, the first and third still go out and the
        // result is false. A body that does not parse is not passed to sendMessage.
        sent = body.parse(text.c_str()) && service->sendMessage(zoneId, me, toId, &body, true) && sent;
    }
    return sent;
}

void vqWeChatForwardScene::OnDone(int, int, void*, void*) {
    close();
}

// Every scene above this screen's, opened from here, goes with it; nothing when it is not on the stack.
void vqWeChatForwardScene::close() {
    CCDirector* director = CCDirector::sharedDirector();
    // The search runs from the top of the stack down and leaves out level 0. With the root, a
    // chat, this screen and the search on the stack, this screen stands at level 2, and popping to
    // that level leaves the root and the chat.
    for (int level = director->getSceneStackCount() - 1; level >= 1; --level) {
        if (director->getSceneStackLevelScene(level) == getParent()) {
            director->popToSceneStackLevel(level);
            return;
        }
    }
}
