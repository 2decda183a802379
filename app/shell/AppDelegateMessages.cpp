/*
 * Turns incoming chat messages, push notifications and socket events into chat records, badges,
 * popups, sounds or a forced sign-out, and builds the outgoing system notices. OnIMMsg is the way
 * in for messages: HandleChatMessage files them or marks them as notices and commands, and what
 * stays unmarked goes on to OnNoticeMsg. Both paths end in PlayNewMessageSound, whose shared
 * timestamp keeps sounds apart. Socket events go another way: OnSocketNotice stores a kind and a
 * text in members, and the scheduler runs OnIMEventExcept on them shortly after. Counter saves are
 * held while messages are handled and written together by a scheduled call.
 */
#include "app/shell/AppDelegate.h"

#include "app/assets/vqAssets.h"
#include "app/counters/vqCounterFile.h"
#include "app/public/CResourceRef.h"
#include "app/public/vqChatRecordServices.h"
#include "app/public/vqChatServices.h"
#include "app/public/vqPopMsgServices.h"
#include "app/public/vqShellServices.h"
#include "app/public/CAppInfo.h"
#include "app/shell/CChatRecClient.h"
#include "app/shell/vqUserChatStore.h"
#include "app/shell/vqAppList.h"
#include "app/shell/vqShellObject.h"
#include "app/public/CGroupInfo.h"
#include "app/zones/vqSessionDataStores.h"
#include "app/zones/vqZoneList.h"
#include "base/vqDateTime.h"
#include "base/vqFile.h"
#include "base/vqJson.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScheduler.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/im/CJsonMsg.h"
#include "runtime/vqIds.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqUiClock.h"
#include "ui/widgets/popups/vqAutoClearMsg.h"

#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <strings.h>

using cocos2d::CCLog;
using cocos2d::CCLogDetail;

namespace {

constexpr int kAppSystem = 9;
constexpr int kAppLobby = 11;
constexpr int kAppActivity = 20;
constexpr int kAppShareLiked = 102;
constexpr int kAppAnnouncement = 103;
constexpr int kAppClassMoment = 105;
constexpr int kAppClassMomentTile = 1054;
constexpr int kAppRedFlowers = 1060;
constexpr int kAppMessageCentre = 1178;
constexpr int kSubNamedCounter = 104;
constexpr int kRecordFlagsCommand = 34;
constexpr int kRecordFlagsChat = 2;
constexpr int kRecordUnread = 1;
constexpr int64_t kSoundGapMs = 2000;
constexpr float kSoundAfterVibration = 0.5f;
constexpr float kExceptionDelay = 0.3f;
constexpr int kKickedOutButton = 900;
constexpr int kGroupLogoChanged = 1;

// Gives null when the registered shell services are not a vqShellObject, so callers test the
// result before using it.
vqShellObject* shellObject() {
    return dynamic_cast<vqShellObject*>(&GetShellServices());
}

bool beginsWithBrace(const char* text) {
    return text && text[0] == '{';
}

// For kIMClosed the result points into the stored string, so it is good only until that string
// changes. The other texts are literals starting with '@', which kickedOutBox looks up later. Null
// means the kind has no text, and the caller then leaves the session alone.
const char* exceptionText(int kind, const std::string& stored) {
    switch (kind) {
        case AppDelegate::kIMInvalidToken:
            CCLog("AppDelegate::OnIMEventExcept ---- CJsonSocket::event_invalid_token");
            return "@error_invalidtoken";
        case AppDelegate::kIMClosed:
            return stored.c_str();
        case AppDelegate::kIMAnotherLogin:
            CCLog("AppDelegate::OnIMEventExcept ---- CJsonSocket::event_netclose");
            return "@error_anotherlogin";
        case AppDelegate::kIMLowerVersion:
            return "@error_lowerversion";
        case AppDelegate::kIMDeviceChanged:
            return "@error_devicechanged";
        case AppDelegate::kIMUnknown:
            return "@error_unknown";
        case AppDelegate::kIMConnectFailed:
            return "@error_connectfail";
        default:
            return nullptr;
    }
}

// The platform's own box: its OK button signs out and opens the login screen.
std::string kickedOutBox(const char* text) {
    vqJson box;
    // A leading '@' marks a key of the message table, with the key itself as the fallback; other
    // text, such as what Net.Close brought, is shown as it came. The text must not be null, since
    // its first character is read unchecked.
    box.setString("msg", text[0] == '@' ? GetMsgString(text, text) : text);
    auto* button = new vqJson();
    button->setInt("id", kKickedOutButton);
    button->setString("text", GetRscString("@btntxt_ok"));
    box.appendObjectToArray("btns", button, true);
    std::string description;
    box.toString(&description);
    return description;
}

// A group's logo changed or its members did: the cached logo goes, or the members are read again.
void applyGroupNotice(int groupId, int tag, bool listLoaded) {
    // Tag 1 means the logo; every other value, 0 included, is taken as a change of members. For
    // group 42 the resource name is "grouplogo:42", and an empty local path means there is no file
    // to remove.
    if (tag == kGroupLogoChanged) {
        const std::string path =
            CResourceRef(("grouplogo:" + std::to_string(groupId)).c_str()).GetLocalPath();
        if (!path.empty())
            vq_remove(path.c_str());
        return;
    }
    auto* stores = dynamic_cast<vqSessionDataStores*>(&GetSessionDataServices());
    CGroupInfo* zone = stores ? stores->Zones().FindZone(groupId) : nullptr;
    // Members are read again only for a group that is found in the zone list, and only when the
    // caller saw the app list loaded.
    if (zone && listLoaded)
        zone->ReadMembers(nullptr, nullptr, 0, 0, false, true);
}

}  // namespace

// Several messages handled before the scheduler's turn share one write: the first call starts the
// hold and schedules WriteCounterFiles to run once, and later calls return while the hold stands.
void AppDelegate::HoldCounterSaves() {
    if (vqCounterFile::AreSavesHeld())
        return;
    vqCounterFile::HoldSaves();
    cocos2d::CCDirector::sharedDirector()->getScheduler()->scheduleSelector(
        schedule_selector(AppDelegate::WriteCounterFiles), this, 0, 0, 0, false);
}

void AppDelegate::WriteCounterFiles(float) {
    vqCounterFile::WriteHeldSaves();
}

// The result is false on every path, whether or not the message was handled.
bool AppDelegate::OnIMMsg(CJsonMsg* message) {
    CCLogDetail("AppDelegate::OnIMMsg begin !!");
    // The hold comes before the handlers so that the counters they raise are covered by it.
    HoldCounterSaves();
    if (!message || !message->GetBody())
        return false;
    vqJson* body = message->GetBody();
    if (message->GetName() == "Chat.MessageArrived") {
        HandleChatMessage(body);
        // These marks are set by HandleChatMessage on this same JSON object, so it has to run
        // first. A marked message is finished here and does not reach the badge and popup handling
        // of OnNoticeMsg.
        if (body->getInt("sysNotice", 0) || body->getInt("chatCommand", 0))
            return false;
        OnNoticeMessage(message);
    } else if (message->GetName() == "Push.Notification") {
        OnNoticeMessage(message);
    }
    return false;
}

void AppDelegate::OnNoticeMessage(CJsonMsg* message) {
    CCLogDetail("AppDelegate::OnNoticeMsg begin !!");
    if (message && message->GetBody())
        OnNoticeMsg(message->GetBody(), false);
}

// The "body" field is itself JSON text and has to be parsed a second time. A null message, an
// empty body or one that does not parse gives false. Unlike HandleChatMessage, this only looks and
// leaves no mark on the message.
bool AppDelegate::IsSysNoticeMsg(vqJson* message) {
    vqJson body;
    const char* text = message ? message->getString("body", "") : "";
    return *text && body.parse(text) && std::strcmp(body.getString("Type", ""), "sysNotice") == 0;
}

// Returns false when the body is empty or unparsable, or when no recipient is named. True for an
// ordinary message does not promise that it was stored, because FileChatRecord's failure is not
// passed on.
bool AppDelegate::HandleChatMessage(vqJson* message) {
    const char* text = message->getString("body", "");
    vqJson body;
    if (!*text || !body.parse(text))
        return false;
    const char* type = body.getString("Type", "");
    if (std::strcmp(type, "sysNotice") == 0) {
        message->setInt("sysNotice", 1);
        return HandleSysNotice(body.getInt("app_id", 0), body.getString("content", ""));
    }
    const bool command = std::strcmp(type, "cmd") == 0;
    if (command)
        message->setInt("chatCommand", 1);
    const int zone = message->getInt("zone_id", 0);
    // A zone takes precedence over a single recipient: zone_id 7 with to 12 is filed as zone 7 and
    // to 0. With both at 0 there is no conversation to file under.
    const int to = zone ? 0 : message->getInt("to", 0);
    if (!zone && !to)
        return false;
    CChatRecClient* record = CChatRecClient::create();
    int64_t time = vq_sub_local_offset(message->getInt64("ts", 0));
    record->SetTime(time ? time : static_cast<int64_t>(Now()));
    record->SetParties(message->getInt("type", 0), zone, message->getInt("from", 0), to);
    if (const char* id = message->getString("cb_id", nullptr))
        record->m_strId = id;
    record->SetBody(text);
    // Both values are even, which leaves bit 1 free for the unread mark set below: an unread chat
    // message becomes 3, an unread command 35. The flags must be complete before the record is
    // filed.
    record->m_nFlags = command ? kRecordFlagsCommand : kRecordFlagsChat;
    // With nobody signed in, user id 0 stands in for the own id in the comparison with the open
    // chat.
    CUserLoginInfo* user = GetLoginUserInfo();
    if (!record->BelongsToOpenChat(m_nOpenChatPeerId, m_bOpenChatIsZone, user ? user->m_nUserID : 0))
        record->m_nFlags |= kRecordUnread;
    // Filing comes first because NoteRecentGroup depends on its answer. The arrival is announced
    // even when the record could not be filed.
    const bool newConversation = FileChatRecord(record);
    OnChatRecordArrived(record);
    if (newConversation)
        NoteRecentGroup(record);
    return true;
}

// Only into the store of the signed-in user: opened first when the message comes before the main scene.
bool AppDelegate::FileChatRecord(CChatRecClient* record) {
    vqChatRecordServices& store = GetChatRecordServices();
    // The tests run left to right, so a store is opened only for a signed-in user and only when
    // none is open yet.
    if (!IsLoggedIn() || (!store.IsStoreOpen() && !vqOpenUserChatStore(*this)))
        return false;
    // True means the record was filed and also began a conversation. False covers both a failed
    // filing and a record added to an existing conversation, so it must not be read as an error.
    bool newConversation = false;
    return store.FileRecord(record, &newConversation) && newConversation;
}

// A group conversation just made for an unread message of someone else, not the one on screen.
void AppDelegate::NoteRecentGroup(CChatRecClient* record) {
    CUserLoginInfo* user = GetLoginUserInfo();
    const int userId = user ? user->m_nUserID : 0;
    if (record->GetCount() == 0 || record->GetFrom() == userId)
        return;
    // An open peer id of -1 skips the comparison, and the group is then noted whatever
    // m_bOpenChatIsZone says.
    if (m_nOpenChatPeerId != -1 && record->BelongsToOpenChat(m_nOpenChatPeerId, m_bOpenChatIsZone, userId))
        return;
    int peerId = 0;
    bool isGroup = false;
    record->GetConversationPeer(userId, &peerId, &isGroup);
    if (isGroup)
        GetChatRecordServices().AddRecentGroup(peerId);
}

// The user's own messages, for instance those sent from another device, arrive with both flags off
// and so stay silent.
bool AppDelegate::OnChatRecordArrived(CChatRecClient* record) {
    CUserLoginInfo* user = GetLoginUserInfo();
    bool sound = false;
    bool vibrate = false;
    if (!user || record->GetFrom() != user->m_nUserID) {
        if (GetChatSettings().IsRingOn(GetChatServices().GetCurrentSessionKey().c_str())) {
            // While the session is pending the settings are not consulted. Missing settings, or a
            // missing entry, count as switched on; only a stored 0 turns sound or vibration off.
            vqJson* settings = IsSessionPending() ? nullptr : GetUserSettings();
            sound = !settings || settings->getInt("NewMsgVoice", 1) != 0;
            vibrate = !settings || settings->getInt("NewMsgVibrator", 1) != 0;
        }
    }
    // Quiet chat removes the sound only; vibration stays as the settings left it.
    if (m_bQuietChat)
        sound = false;
    PlayNewMessageSound(false, sound, vibrate);
    return true;
}

// Every path returns true, including content that does not parse and app ids without a case of
// their own: a system notice counts as handled even when nothing came of it. The inner "type" is
// compared without regard to case, while the outer "Type" in HandleChatMessage must match exactly.
bool AppDelegate::HandleSysNotice(int appId, const char* content) {
    switch (appId) {
        case kAppSystem: {
            vqJson notice;
            if (!content || !notice.parse(content))
                return true;
            const char* type = notice.getString("type", "");
            if (strcasecmp(type, "FriendNotify") == 0) {
                if (vqShellObject* shell = shellObject())
                    shell->GetFriendlistNotice().AddRequest(
                        notice.getInt("BegID", 0), notice.getInt("nUserID", 0), notice.getInt("nTag", 0),
                        notice.getString("msg", ""));
            } else if (strcasecmp(type, "groupNotify") == 0) {
                // The meaning of nTag depends on groupid. With groupid 55 and nTag 1, the logo of
                // group 55 has changed. With groupid 0 and nTag 55, the tag is itself the group,
                // whose session is opened before the zone list is read again.
                const int groupId = notice.getInt("groupid", 0);
                const int tag = notice.getInt("nTag", 0);
                vqShellObject* shell = shellObject();
                const bool listLoaded = shell && shell->GetAppList().IsLoaded();
                if (groupId) {
                    applyGroupNotice(groupId, tag, listLoaded);
                } else {
                    if (tag)
                        GetChatServices().OpenGroupSession(tag);
                    if (listLoaded)
                        GetSessionDataServices().ReadZoneList();
                }
            }
            return true;
        }
        case kAppLobby:
            GetPopMsgServices().ShowPopMsg(content);
            return true;
        case kAppActivity: {
            vqJson notice;
            // Content that fails to parse leaves the url empty, so nothing runs. The pointer
            // belongs to notice, which therefore has to outlive the RunURIFrom call.
            const char* url = content && notice.parse(content) ? notice.getString("url", "") : "";
            if (notice.getInt("poptype", 0) == 1 && *url)
                RunURIFrom(url, vqUriOrigin::Message);
            return true;
        }
        default:
            return true;
    }
}

// Expects a message that is not null; OnNoticeMessage checks this before calling. The early
// returns matter in their order: announcements skip the general popup, and only notices that pass
// all the tests reach the badges.
bool AppDelegate::OnNoticeMsg(vqJson* message, bool fromStore) {
    CCLogDetail("AppDelegate::OnNoticeMsg begin");
    // Held here as well as in OnIMMsg, because stored notices can be passed in without going
    // through it; a second call during a hold does nothing.
    HoldCounterSaves();
    const int appId = message->getInt("app_id", 0);
    const int from = message->getInt("from", 0);
    const int sub = message->getInt("sub_id", 0);
    const char* text = message->getString("msg", "");
    if (appId == kAppAnnouncement) {
        // Text starting with a brace is offered to the popup services first, and the plain
        // self-clearing message appears only if they decline. Other text goes straight to the
        // plain message. An announcement from the store shows nothing.
        if (!fromStore && *text && !(beginsWithBrace(text) && GetPopMsgServices().ShowPopMsg(text)))
            ShowAutoClearMsg(text);
        CCLogDetail("AppDelegate::OnNoticeMsg end1");
        return true;
    }
    ShowMessagePopup(message);
    if (appId == 0)
        return true;
    if (appId == kAppLobby) {
        // A lobby notice with a videoChat context and a url ends here with the result of
        // RunURIFrom, adding no badge and no sound. Without them it goes on like other notices.
        vqJson context;
        const char* contextText = message->getString("context", "");
        if (*contextText && context.parse(contextText) &&
            strcasecmp(context.getString("type", ""), "videoChat") == 0 && *context.getString("url", ""))
            return RunURIFrom(context.getString("url", ""), vqUriOrigin::Message);
    }
    // Notices for the app that GetAppId reports end here, after their popup but before any badge
    // or sound.
    if (appId == GetAppId())
        return true;
    vqShellObject* shell = shellObject();
    if (!shell)
        return true;
    CUserLoginInfo* user = GetLoginUserInfo();
    const int ownId = user ? user->m_nUserID : 0;
    switch (appId) {
        case kAppShareLiked: {
            vqJson item;
            if (!from || !beginsWithBrace(text) || !item.parse(text))
                return true;
            const int source = item.getInt("src_user_id", 0);
            // An item without src_user_id is credited to the signed-in user. The sound depends on
            // AddNotice accepting the item.
            if (shell->GetShareNotice().AddNotice(from, sub, source ? source : ownId,
                                                  item.getInt("obj_id", 0)))
                PlayNewMessageSound(true);
            return true;
        }
        case kAppClassMoment:
            // The badge sits on tile 1054, not on the notice's own app id 105. It goes up whatever
            // AddItem answers; only the sound depends on that answer.
            if (CAppInfo* tile = shell->FindAppInfo(kAppClassMomentTile))
                tile->Increase();
            if (shell->GetClassMomentNotice().AddItem(message->getInt("zone_id", 0), sub))
                PlayNewMessageSound(true);
            return true;
        case kAppMessageCentre:
            SetMsgCountTime(Now());
            return true;
        case kAppSystem:
            return true;
        default:
            break;
    }
    // For sub id 104, plain text is the name of the counter to raise; text starting with a brace
    // is not taken as a name. The tile handling below still follows.
    if (sub == kSubNamedCounter && *text && !beginsWithBrace(text))
        if (auto* stores = dynamic_cast<vqUserDataStores*>(&GetSessionDataServices()))
            stores->Assets().IncreaseSubNotice(appId, text);
    if (CAppInfo* tile = shell->FindAppInfo(appId)) {
        // A user's own action raises no badge. With nobody signed in ownId is 0, so a notice
        // without a sender is passed over too.
        if (from != ownId) {
            tile->Increase();
            PlayNewMessageSound(true);
        }
        CCLogDetail("AppDelegate::OnNoticeMsg end2");
    } else if (appId == kAppRedFlowers) {
        // Reached only when app 1060 has no tile; with a tile, the general badge above is used
        // instead.
        shell->GetRedFlowerNotice().AddFlower();
        PlayNewMessageSound(true);
    }
    return true;
}

// With useSettings the two flags passed in are overwritten by the user's settings; otherwise the
// caller has already decided, as OnChatRecordArrived does.
void AppDelegate::PlayNewMessageSound(bool useSettings, bool sound, bool vibrate) {
    const int64_t now = UiNowMs();
    // A last time of 0 means nothing has been played yet. The limit itself still counts as too
    // soon: after a sound at 10000, a call at 12000 is dropped and one at 12001 goes through. A
    // dropped call does not move the time, so a steady stream of messages cannot postpone the next
    // sound forever.
    if (m_nLastSoundMs != 0 && now - m_nLastSoundMs <= kSoundGapMs)
        return;
    m_nLastSoundMs = now;
    if (useSettings) {
        vqJson* settings = IsSessionPending() ? nullptr : GetUserSettings();
        sound = !settings || settings->getInt("NewMsgVoice", 1) != 0;
        vibrate = !settings || settings->getInt("NewMsgVibrator", 1) != 0;
    }
    CPlatformInterface& platform = GetPlatformInterface();
    // Clearing the flag on a device that cannot vibrate also makes the sound play at once, since
    // only a real vibration delays it.
    vibrate = vibrate && platform.CanVibrate();
    if (vibrate)
        platform.Vibrate();
    if (!sound)
        return;
    if (vibrate)
        cocos2d::CCDirector::sharedDirector()->getScheduler()->scheduleSelector(
            schedule_selector(AppDelegate::PlayScheduledSound), this, 0, 0, kSoundAfterVibration, false);
    else
        PlaySoundFile();
}

void AppDelegate::PlayScheduledSound(float) {
    PlaySoundFile();
}

void AppDelegate::PlaySoundFile() {
    CPlatformInterface& platform = GetPlatformInterface();
    const std::string& file = GetSoundFile(kSoundNewMsg);
    // A new message does not interrupt media that is already playing; its sound is left out, not
    // queued.
    if (file.empty() || platform.IsMediaPlaying(nullptr))
        return;
    platform.PlayMedia(nullptr, file, 0, 0, std::string(), -1);
}

// Returns true for unknown commands and for null as well, so the result does not tell whether
// anything was scheduled.
bool AppDelegate::OnSocketNotice(const char* command, const char* text) {
    if (!command)
        return true;
    if (std::strcmp(command, "Net.Close") == 0)
        SetIMException(kIMClosed, text);
    else if (std::strcmp(command, "User.Tips") == 0)
        SetIMException(kIMUserTip, text);
    else
        return true;
    // The scheduled method receives only a time, so kind and text travel in members. If another
    // event comes within the 0.3 seconds, its values replace the earlier ones and the method sees
    // only the latest.
    cocos2d::CCDirector::sharedDirector()->getScheduler()->scheduleSelector(
        schedule_selector(AppDelegate::OnIMEventExcept), this, 0, 0, kExceptionDelay, false);
    return true;
}

void AppDelegate::SetIMException(int kind, const char* text) {
    m_nIMException = kind;
    m_strIMException = text ? text : "";
}

// True both after a forced sign-out and during a login. Either way the user's settings are not
// read and further connection errors are ignored.
bool AppDelegate::IsSessionPending() {
    return m_bIMSessionEnded || IsLoginInProgress();
}

// A tip is only shown and leaves the session alone, so it is handled before the pending test and
// appears even during a login. The other kinds with a text end the session.
void AppDelegate::OnIMEventExcept(float) {
    if (m_nIMException == kIMUserTip) {
        ShowAutoClearMsg(m_strIMException.c_str());
        return;
    }
    if (IsSessionPending())
        return;
    const char* text = exceptionText(m_nIMException, m_strIMException);
    if (!text)
        return;
    // Set before the sign-out starts, so a further connection error does not begin a second one
    // while the flag stands.
    m_bIMSessionEnded = true;
    // The text may point into m_strIMException, so it is copied before the sign-out and the scene
    // change, which could bring in a new event.
    const std::string shown = text;
    // The account is saved while the login information is still at hand, that is, before
    // EndLoginSession.
    if (CUserLoginInfo* user = GetLoginUserInfo())
        GetSavedAccounts()->SaveAccount(user->m_strLoginName.c_str(), user->m_strUserName.c_str(), "",
                                        user->m_strExternalId.c_str(), user->m_nUserID);
    EndLoginSession();
    // A session ended by the platform leaves the user on the login screen, not on a signed-out home page,
    // and does not sign a remembered account straight back in.
    ShowLoginScene(true, false, nullptr, nullptr, nullptr, false, nullptr);
    // The flag holds back only a repeated box; the sign-out and the login scene above have already
    // happened by then.
    if (m_bIMBoxShown)
        return;
    m_bIMBoxShown = true;
    GetPlatformInterface().ShowMessageBox(kickedOutBox(shown.c_str()));
}

// The field names are those HandleSysNotice reads for "FriendNotify" on the receiving side, so a
// change has to be made in both places.
bool AppDelegate::SendFriendNotify(int target, int begId, int userId, int tag, const char* msg) {
    vqJson content;
    content.setString("type", "FriendNotify");
    content.setInt("BegID", begId);
    content.setInt("nUserID", userId);
    content.setInt("nTag", tag);
    content.setString("msg", msg ? msg : "");
    return SendSysNotice(target, false, &content, nullptr);
}

// Here, too, the receiver decides by the group id: a nonzero one refers to a change in that group,
// while 0 makes the tag the group whose session is opened.
bool AppDelegate::SendGroupNotify(int target, bool isZone, int groupId, int tag, cocos2d::CCObject* owner) {
    vqJson content;
    content.setString("type", "groupNotify");
    content.setInt("groupid", groupId);
    content.setInt("nTag", tag);
    content.setString("msg", "");
    return SendSysNotice(target, isZone, &content, owner);
}

// The notice is wrapped twice as text: content becomes a string inside body, and body a string
// inside the speak request. The receiver undoes this in the same order, with HandleChatMessage
// parsing body and HandleSysNotice then parsing content. Putting either in as a nested object
// would not match those string reads.
bool AppDelegate::SendSysNotice(int target, bool isZone, vqJson* content, cocos2d::CCObject* owner) {
    vqJson body;
    body.setString("Type", "sysNotice");
    body.setInt("app_id", kAppSystem);
    std::string contentText;
    if (content)
        content->toString(&contentText);
    body.setStdString("content", contentText);
    std::string bodyText;
    body.toString(&bodyText);
    CUserLoginInfo* user = GetLoginUserInfo();
    vqJson speak;
    speak.setInt("type", 0);
    // The target fills exactly one of the two fields, as HandleChatMessage expects: target 42
    // gives zone_id 42 and to 0 for a zone, or zone_id 0 and to 42 for a person.
    speak.setInt("zone_id", isZone ? target : 0);
    speak.setInt("to", isZone ? 0 : target);
    speak.setInt("from", user ? user->m_nUserID : 0);
    speak.setStdString("body", bodyText);
    CJsonMsg* message = CJsonMsg::create();
    if (!message->Set(isZone ? "Chat.ZoneSpeak" : "Chat.Speak", MakeRandomId().c_str(), &speak,
                      "Chat.SpeakAckS"))
        return false;
    if (owner)
        message->SetCallback(
            owner, [](cocos2d::CCObject*, CJsonMsg*, int) {}, 0);
    return GetChatServices().SendChatMessage(message);
}
