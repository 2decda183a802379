#pragma once

#include <cstdint>
#include <string>

namespace cocos2d {
class CCNode;
}
class CGroupInfo;
class vqImServiceObject;
class vqIMRecordItemInfo;
class vqIMSessionItemInfo;

// The doors into the chat for the rest of the program and the texts the chat screens share. They keep
// no state: sessions belong to the chat service, the current session key to the chat feature.
namespace vqChatEntry {

// The running chat service of the registered chat feature; null when there is none.
vqImServiceObject* GetImService();
// The signed-in user's id, 0 when nobody is signed in.
int GetLoginUserId();
std::string GetCurrentSessionKey();
void SetCurrentSessionKey(const std::string& key);

// Makes the zone's group session current (creating it when missing) and pushes its conversation, or
// replaces the running scene by it after popping popCount scenes; false, and no screen changed, without
// a chat service or when the conversation cannot be made.
bool OpenChatBySessionId(uint32_t groupId, bool replace, int popCount);
// The same for the one-to-one session with the user; always pushed.
bool OpenChatWithUser(uint32_t userId);
// Makes the zone's group session current (creating it when missing) and pushes its muted members' list;
// false without a chat service or when the list cannot be made.
bool PushMutedMembers(uint32_t groupId);
// The same for the search among the session's records.
bool PushGroupSearch(uint32_t groupId);
// Pushes the files page of the zone's group session, leaving the current session as it is.
bool PushGroupFiles(uint32_t groupId);
// The conversation of the record's session shows that record at its next entry.
void SetOpenAtRecord(vqIMRecordItemInfo* record);
// The record handed in for the session's conversation (its cb id and time), taken once; false when none.
bool TakeOpenAtRecord(const std::string& sessionKey, std::string* cbId, int64_t* time);
// Pushes the conversation of the current session key; false when it names no session.
bool PushCurrentConversation();
// The session of that key (any letter case), retained once more and autoreleased; never made.
vqIMSessionItemInfo* FindChatSession(std::string sessionKey);
// The other side of a session: the zone of a group session, else the id of the key that is not the
// signed-in user's (the first when both are).
void GetChatSessionPeer(vqIMSessionItemInfo* session, uint32_t* peerId, bool* isGroup);
// The name cache's name of a user or group; a missing or stale one is fetched for later.
std::string DisplayName(int id, bool isGroup);
// The sender's name as others' messages show it: the card name in the record's zone, else the name
// cache's (fetched when missing).
std::string SenderDisplayName(vqIMRecordItemInfo* record);
// Staff of a class, parents' class or school-staff zone (forms 201, 302, 320) are members whose edu role
// has a bit outside 0x1007; their messages take the staff colours.
bool IsStaffRole(int zoneForm, int eduRole);
// The sender of the record is staff of its zone (a loaded member of a zone of the user's).
bool IsStaffSender(vqIMRecordItemInfo* record);
// The line that stands for a command message; empty for other records.
std::string FormatChatCommandText(vqIMRecordItemInfo* record);
// The zone of the current session with its members loaded; null for a one-to-one session, a zone not
// in the user's list or members not loaded.
CGroupInfo* CurrentZoneWithMembers();
// The same zone whether its members are loaded or not.
CGroupInfo* CurrentZone();
// Pops the screen's scene when it is the running one above another.
void PopScreen(cocos2d::CCNode* screen);
// A group text message holding "@" and the signed-in user's name in that zone.
bool ChatRecordMentionsMe(vqIMRecordItemInfo* record);

}  // namespace vqChatEntry
