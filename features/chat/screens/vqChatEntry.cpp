/*
 * Turns user ids, zone ids and session keys into sessions, chat screens and display texts. Opening
 * a conversation keeps a fixed order: find the session through the chat service, make its key
 * current in the chat feature, then build the scene, whose factory takes no argument. The texts
 * rest on two helpers, memberName for the card name in a zone and cachedName for the general name
 * cache. Without a chat feature the session lookups give null and the functions that open a
 * session give false.
 */
#include "features/chat/screens/vqChatEntry.h"

#include "app/public/CGroupInfo.h"
#include "app/public/CGroupUserInfo.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqSessionDataServices.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/chat/core/vqIMRecordItemInfo.h"
#include "features/chat/core/vqIMSessionItemInfo.h"
#include "features/chat/core/vqIMSessionList.h"
#include "features/chat/core/vqWeChatContentCmdInfo.h"
#include "features/chat/core/vqWeChatContentTxtInfo.h"
#include "features/chat/screens/vqChatTexts.h"
#include "features/chat/screens/vqWeChatBannListScene.h"
#include "features/chat/screens/vqWeChatDetailScene.h"
#include "features/chat/screens/vqWeChatSearchScene.h"
#include "features/chat/vqChatFeature.h"
#include "features/chat/vqImServiceObject.h"
#include "runtime/vqNameServices.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/popups/vqMySetupServices.h"

#include <cstdio>
#include <functional>

using namespace cocos2d;

namespace {

// The member's card name in the zone; empty when the zone's members are not loaded or lack the user.
std::string memberName(int zoneId, int userId) {
    // Zone id 0 marks a record outside any group and is not looked up. Members must be loaded
    // before FindMember can find one.
    CGroupInfo* zone = zoneId != 0 ? GetSessionDataServices().FindZone(zoneId) : nullptr;
    if (zone == nullptr || !zone->LoadMembersFromCache())
        return std::string();
    CGroupUserInfo* member = zone->FindMember(userId);
    return member ? member->GetDisplayName() : std::string();
}

std::string cachedName(int id, bool isGroup = false) {
    bool stale = false;
    std::string name = GetNameServices().GetDisplayName(id, isGroup, true, &stale);
    // The fetch does not change what this call returns: the caller gets the empty or old name now
    // and may get a newer one when it asks again.
    if (name.empty() || stale)
        GetNameServices().FetchIdInfo(id, isGroup, nullptr, nullptr, nullptr);
    return name;
}

std::string senderName(vqIMRecordItemInfo* record) {
    // The fallback also serves one-to-one records, whose zone id of 0 gives no card name. The
    // record must not be null here; SenderDisplayName checks that for outside callers.
    std::string name = memberName(record->m_nZoneId, record->m_nFrom);
    return name.empty() ? cachedName(record->m_nFrom) : name;
}

std::string withName(const char* key, const std::string& name) {
    return vqChatTexts::FillPlaces(GetRscString(key, ""), {name});
}

std::string banText(vqIMRecordItemInfo* record, const vqWeChatContentCmdInfo* command) {
    const int zoneId = record->m_nZoneId;
    vqImServiceObject* service = vqChatEntry::GetImService();
    // Only a manager's note is a mute; anyone else's is shown as nothing.
    if (zoneId == 0 || service == nullptr || !service->managesZone(zoneId, record->m_nFrom))
        return std::string();
    std::string muted;
    // Users whose card name is not known are left out of the list instead of being shown by
    // number.
    for (int32_t id : command->bannedUsers()) {
        std::string name = memberName(zoneId, id);
        if (name.empty())
            continue;
        if (!muted.empty())
            muted += ",";
        muted += name;
        // The finished text is cut to this same number of bytes, so once the names alone exceed it
        // there is no use in looking up more.
        if (muted.size() > vqChatTexts::kMaxCommandTextBytes)
            break;
    }
    const std::string operatorName = memberName(zoneId, record->m_nFrom);
    const int32_t length = command->banLength();
    std::string text;
    // The length picks the text: 0 lifts the mute, a negative one has no end, and a positive one
    // is divided by 60 for MinutesText, so 600 gives 10. The last two share one resource text;
    // without an end, its third place is filled with nothing and the wording for it follows the
    // operator's name.
    if (length == 0)
        text = vqChatTexts::FillPlaces(GetRscString("@chat_bannedemsg_cancel", ""), {muted, operatorName});
    else if (length < 0)
        text = vqChatTexts::FillPlaces(GetRscString("@chat_bannedemsg_me", ""),
                                       {muted, operatorName + GetRscString("@chat_banned_alltime", ""), ""});
    else
        text = vqChatTexts::FillPlaces(GetRscString("@chat_bannedemsg_me", ""),
                                       {muted, operatorName, vqChatTexts::MinutesText(length / 60)});
    return vqChatTexts::CutUtf8(text, vqChatTexts::kMaxCommandTextBytes);
}

bool pushConversation(bool replace, int popCount) {
    // The new scene is made before any other is popped, so a failure leaves the stack as it was.
    CCScene* scene = vqWeChatDetailScene::scene();
    if (scene == nullptr)
        return false;
    CCDirector* director = CCDirector::sharedDirector();
    // With replace set and popCount 2, two scenes go and the one then on top is replaced, which
    // leaves the stack two shorter. popCount must stay below the number of stacked scenes, since
    // popping the last one ends the director.
    for (int i = 0; i < popCount; ++i)
        director->popScene();
    if (replace)
        director->replaceScene(scene);
    else
        director->pushScene(scene);
    return true;
}

}  // namespace

namespace vqChatEntry {

vqImServiceObject* GetImService() {
    vqChatFeature* feature = GetChatFeature();
    return feature ? feature->service() : nullptr;
}

int GetLoginUserId() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return user ? user->m_nUserID : 0;
}

std::string GetCurrentSessionKey() {
    vqChatFeature* feature = GetChatFeature();
    return feature ? feature->GetCurrentSessionKey() : std::string();
}

void SetCurrentSessionKey(const std::string& key) {
    if (vqChatFeature* feature = GetChatFeature())
        feature->SetCurrentSessionKey(key);
}

bool OpenChatBySessionId(uint32_t groupId, bool replace, int popCount) {
    vqImServiceObject* service = GetImService();
    vqIMSessionItemInfo* session = service ? service->getZoneSession(static_cast<int>(groupId)) : nullptr;
    if (session == nullptr)
        return false;
    SetCurrentSessionKey(session->getSessionId());
    return pushConversation(replace, popCount);
}

bool OpenChatWithUser(uint32_t userId) {
    vqImServiceObject* service = GetImService();
    // A one-to-one session belongs to a pair of users, so the signed-in user's id goes into the
    // lookup along with the other one.
    vqIMSessionItemInfo* session =
        service ? service->getUserSession(GetLoginUserId(), static_cast<int>(userId)) : nullptr;
    if (session == nullptr)
        return false;
    SetCurrentSessionKey(session->getSessionId());
    return pushConversation(false, 0);
}

namespace {

// Makes the zone's group session current and pushes the screen made for it.
bool PushForGroup(uint32_t groupId, const std::function<CCScene*()>& make) {
    vqImServiceObject* service = GetImService();
    vqIMSessionItemInfo* session = service ? service->getZoneSession(static_cast<int>(groupId)) : nullptr;
    if (session == nullptr)
        return false;
    // The scene is made for whichever session is current, so the key has to change before make
    // runs. The old key is kept to put back when make gives null, and the chat shown until then
    // stays current.
    const std::string before = GetCurrentSessionKey();
    SetCurrentSessionKey(session->getSessionId());
    CCScene* scene = make();
    if (scene == nullptr) {
        SetCurrentSessionKey(before);
        return false;
    }
    CCDirector::sharedDirector()->pushScene(scene);
    return true;
}

}  // namespace

bool PushMutedMembers(uint32_t groupId) {
    return PushForGroup(groupId, [] { return vqWeChatBannListScene::scene(); });
}

bool PushGroupSearch(uint32_t groupId) {
    return PushForGroup(groupId, [] { return vqWeChatSearchScene::sceneInConversation(); });
}

// The files page works on the zone's own session: the chat shown now stays current.
bool PushGroupFiles(uint32_t groupId) {
    vqImServiceObject* service = GetImService();
    vqIMSessionItemInfo* session = service ? service->getZoneSession(static_cast<int>(groupId)) : nullptr;
    // This page gets its session as an argument, unlike the scenes made through PushForGroup, so
    // no key has to be set for it.
    CCScene* scene = session ? GetMySetupServices().CreateStorageDetailScene(session) : nullptr;
    if (scene == nullptr)
        return false;
    CCDirector::sharedDirector()->pushScene(scene);
    return true;
}

void SetOpenAtRecord(vqIMRecordItemInfo* record) {
    vqChatFeature* feature = GetChatFeature();
    // The session id, cb id and time are handed over instead of the record pointer, so the later
    // TakeOpenAtRecord does not depend on the record still being alive.
    if (feature && record)
        feature->SetOpenAtRecord({record->m_strSessionId, record->cbId(), record->m_nTs});
}

bool TakeOpenAtRecord(const std::string& sessionKey, std::string* cbId, int64_t* time) {
    vqChatFeature* feature = GetChatFeature();
    if (feature == nullptr)
        return false;
    // From here on both outputs are written, even when the answer is false; without a feature they
    // keep the caller's values. An empty cb id is what stands for no record.
    const vqChatFeature::OpenAt at = feature->TakeOpenAtRecord(sessionKey);
    *cbId = at.cbId;
    *time = at.time;
    return !at.cbId.empty();
}

bool PushCurrentConversation() {
    return pushConversation(false, 0);
}

vqIMSessionItemInfo* FindChatSession(std::string sessionKey) {
    vqImServiceObject* service = GetImService();
    vqIMSessionList* list = service ? service->sessionList() : nullptr;
    vqIMSessionItemInfo* session = list ? list->find(sessionKey.c_str()) : nullptr;
    if (session == nullptr)
        return nullptr;
    // The extra reference lasts until the autorelease pool is drained, so the session outlives its
    // removal from the list during the current frame. A caller that keeps it longer must retain
    // it.
    session->retain();
    session->autorelease();
    return session;
}

void GetChatSessionPeer(vqIMSessionItemInfo* session, uint32_t* peerId, bool* isGroup) {
    *peerId = 0;
    *isGroup = false;
    if (session == nullptr)
        return;
    if (session->getZoneId() != 0) {
        *peerId = static_cast<uint32_t>(session->getZoneId());
        *isGroup = true;
        return;
    }
    int a = 0;
    int b = 0;
    // For signed-in user 7 the pairs (7, 12) and (12, 7) both give 12. A session without a user
    // pair leaves the outputs at 0 and false.
    if (!session->getUserPair(&a, &b))
        return;
    *peerId = static_cast<uint32_t>(a == GetLoginUserId() ? b : a);
}

std::string DisplayName(int id, bool isGroup) {
    return cachedName(id, isGroup);
}

std::string SenderDisplayName(vqIMRecordItemInfo* record) {
    return record ? senderName(record) : std::string();
}

bool IsStaffRole(int zoneForm, int eduRole) {
    constexpr int kPlainRoles = 0x1007;
    const bool staffForm = zoneForm == 201 || zoneForm == 302 || zoneForm == 320;
    // The mask removes bits 0, 1, 2 and 12. In form 302 a role of 0x0003 leaves nothing and is not
    // staff, while 0x000A leaves 0x0008 and is. In a form outside the three the role does not
    // count.
    return staffForm && (eduRole & ~kPlainRoles) != 0;
}

bool IsStaffSender(vqIMRecordItemInfo* record) {
    CGroupInfo* zone =
        record && record->m_nZoneId != 0 ? GetSessionDataServices().FindZone(record->m_nZoneId) : nullptr;
    // Each lookup runs only when the one before it found something, so a member that is not null
    // proves that zone is not null either, which the last line relies on.
    CGroupUserInfo* member =
        zone && zone->LoadMembersFromCache() ? zone->FindMember(record->m_nFrom) : nullptr;
    return member != nullptr && IsStaffRole(zone->m_nModeForm, member->m_nEduRole);
}

std::string FormatChatCommandText(vqIMRecordItemInfo* record) {
    auto* command = record ? dynamic_cast<vqWeChatContentCmdInfo*>(record->getContent()) : nullptr;
    if (command == nullptr)
        return std::string();
    // The user's own deletions and recalls have texts without a name, so senderName, which may
    // start a fetch, runs only for other people's records.
    const bool mine = record->m_nFrom == GetLoginUserId();
    switch (command->code()) {
    case vqWeChatContentCmdInfo::kDeleteMessage:
        return mine ? GetRscString("@chat_teacherdelmsg_me", "")
                    : withName("@chat_teacherdelmsg_text", senderName(record));
    case vqWeChatContentCmdInfo::kCancelMessage:
        return mine ? GetRscString("@chat_revokemsg_me", "") : withName("@chat_revokemsg_text", senderName(record));
    case vqWeChatContentCmdInfo::kBanUser:
        return banText(record, command);
    default:
        return std::string();
    }
}

bool ChatRecordMentionsMe(vqIMRecordItemInfo* record) {
    if (record == nullptr || record->m_nZoneId == 0)
        return false;
    const int me = GetLoginUserId();
    std::string myName = memberName(record->m_nZoneId, me);
    // The login name is only a fallback: when the zone gives a card name, that is the one searched
    // for.
    if (myName.empty()) {
        CUserLoginInfo* user = vqApp::GetLoginUserInfo();
        myName = user ? user->m_strUserName : std::string();
    }
    auto* text = dynamic_cast<vqWeChatContentTxtInfo*>(record->getContent());
    // An empty name would make the search look for a bare "@" and match any text that holds one,
    // so it is ruled out first.
    if (myName.empty() || text == nullptr)
        return false;
    return text->text().find("@" + myName) != std::string::npos;
}

}  // namespace vqChatEntry

CGroupInfo* vqChatEntry::CurrentZone() {
    // A key that names no session and a one-to-one session both end as zone id 0 here, and so give
    // null.
    vqIMSessionItemInfo* session = FindChatSession(GetCurrentSessionKey());
    const int zoneId = session ? session->getZoneId() : 0;
    return zoneId != 0 ? GetSessionDataServices().FindZone(zoneId) : nullptr;
}

CGroupInfo* vqChatEntry::CurrentZoneWithMembers() {
    CGroupInfo* zone = CurrentZone();
    return zone && zone->LoadMembersFromCache() ? zone : nullptr;
}

void vqChatEntry::PopScreen(CCNode* screen) {
    CCDirector* director = CCDirector::sharedDirector();
    // Only the screen whose scene is running may pop, so a late or repeated call from a covered or
    // already removed screen does not take away another one. A lone scene is kept, because popping
    // it would end the director.
    if (screen && director->getRunningScene() == screen->getParent() && director->getSceneStackCount() > 1)
        director->popScene();
}
