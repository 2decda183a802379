#pragma once

#include "runtime/vqServiceSlot.h"

#include <functional>
#include <string>

class CChatRecClient;
class CReminderObject;

// The chat feature's persistent record store of the signed-in user ("ChatList.dat" in the user's share
// folder), with its unread counters, and the set of group conversations made recently. Only the parent
// program registers it; the student program's defaults keep nothing and count nothing. UI thread only.
class vqChatRecordServices {
public:
    static constexpr const char* kServiceName = "vqChatRecordServices";
    virtual ~vqChatRecordServices() = default;

    // Opens the store of the signed-in user (after writing out what the previous one held); false when
    // there is no store.
    virtual bool OpenStore(const std::string& /*path*/, int /*userId*/,
                           std::function<std::string(int zoneId)> /*nameInZone*/) {
        return false;
    }
    virtual bool IsStoreOpen() { return false; }
    // Files an arrived record into the open store; false when it was not filed (no store open, or the
    // message is filed already). newConversation says whether a conversation was made for it.
    virtual bool FileRecord(CChatRecClient* /*record*/, bool* newConversation) {
        *newConversation = false;
        return false;
    }
    // The periodic save: writes the store when it changed.
    virtual void SaveStore() {}
    // At the end of the session: writes out what is pending and empties the store.
    virtual void CloseStore() {}
    // "Delete all chat records".
    virtual void ClearAllRecords() {}
    // The store's unread total; null without a store.
    virtual CReminderObject* GetStoreTotal() { return nullptr; }
    // The unread counter of the group conversation of that zone; null when there is none.
    virtual CReminderObject* FindGroupCounter(int /*zoneId*/) { return nullptr; }
    // Notes a group conversation just made; the set forgets its zones when nothing was added for 60 s.
    virtual void AddRecentGroup(int /*zoneId*/) {}
    // Whether the zone's conversation was made recently.
    virtual bool IsRecentGroup(int /*zoneId*/) { return false; }
    virtual bool HasRecentGroups() { return false; }
};

inline vqChatRecordServices& GetChatRecordServices() {
    return vqServiceSlot<vqChatRecordServices>::get();
}
