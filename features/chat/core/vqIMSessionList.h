#pragma once

#include "features/chat/core/vqIMItemBaseObject.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class vqIMSessionItemInfo;
class vqJson;

// Every chat session of the user: loaded from the store at start, merged with the server's list after
// each login, in order of the newest message (newest first).
class vqIMSessionList : public vqIMItemBaseObject {
public:
    explicit vqIMSessionList(vqIMItemBaseObject* service);
    ~vqIMSessionList() override;

    bool load();
    // Takes a server element in: new, or updated keeping the local bookmarks; saved. Null for an element
    // without a usable id.
    vqIMSessionItemInfo* mergeSession(vqJson* element);
    // Ids are compared without regard to letter case.
    int indexOf(const char* sessionId) const;
    vqIMSessionItemInfo* find(const char* sessionId) const;
    vqIMSessionItemInfo* getOrCreate(const char* sessionId);
    bool clearHistory(const char* sessionId);
    // After a session-list reply: the next request asks for everything again.
    void afterSessionList();

    int64_t newestLastTs() const { return m_nNewestLastTs; }
    const std::vector<vqIMSessionItemInfo*>& sessions() const { return m_sessions; }
    int totalUnread() const;

private:
    enum class Origin { Server, Local };
    vqIMSessionItemInfo* merge(vqJson* element, Origin origin);
    void insertInOrder(vqIMSessionItemInfo* session);
    void takeOut(vqIMSessionItemInfo* session);

    // Retained, newest last_ts first.
    std::vector<vqIMSessionItemInfo*> m_sessions;
    // By case-folded id.
    std::unordered_map<std::string, vqIMSessionItemInfo*> m_byId;
    int64_t m_nNewestLastTs = 0;
};
