/*
 * Keeps the user's chat sessions in one vector sorted newest first and in a map by lower-cased id,
 * which are changed together and share one reference per session. Rows from the store enter
 * through load, while server elements and sessions made on this client go through merge, which
 * takes a known session out, updates it and puts it back at its new place. Because the sort key
 * lives in the session, its last_ts must not change while it stands in the vector.
 */
#include "features/chat/core/vqIMSessionList.h"

#include "base/vqClock.h"
#include "base/vqJson.h"
#include "features/chat/core/vqIMRecordList.h"
#include "features/chat/core/vqIMSessionItemInfo.h"
#include "features/chat/core/vqImChatDB.h"
#include "features/chat/core/vqImLocalStorage.h"

#include <algorithm>
#include <cctype>

namespace {

// "A-B" and "a-b" give the same key, and a null id gives the empty key. The cast to unsigned char
// is needed because tolower is undefined for negative char values.
std::string folded(const char* id) {
    std::string key(id ? id : "");
    for (char& c : key)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return key;
}

// Newest first; equal times by id hash, then id text.
bool before(const vqIMSessionItemInfo* a, const vqIMSessionItemInfo* b) {
    if (a->m_nLastTs != b->m_nLastTs)
        return a->m_nLastTs > b->m_nLastTs;
    if (a->sessionIdHash() != b->sessionIdHash())
        return a->sessionIdHash() < b->sessionIdHash();
    return a->getSessionId() < b->getSessionId();
}

}  // namespace

vqIMSessionList::vqIMSessionList(vqIMItemBaseObject* service) : vqIMItemBaseObject(service, kSessionList) {}

vqIMSessionList::~vqIMSessionList() {
    for (vqIMSessionItemInfo* session : m_sessions)
        session->release();
}

// Without a store the list just starts empty and the result is true; false means that the session
// table could not be read.
bool vqIMSessionList::load() {
    m_nNewestLastTs = 0;
    vqImLocalStorage* storage = getLocalStorage();
    if (storage == nullptr || storage->db() == nullptr)
        return true;
    vqJsonRows rows;
    if (!storage->db()->loadSessions(&rows))
        return false;
    for (const auto& row : rows) {
        // Two stored ids that differ only in letter case would share one map key, so the first row
        // wins and later ones are skipped.
        if (!vqIMSessionItemInfo::isUsableId(row->getString("session_id", "")) ||
            indexOf(row->getString("session_id", "")) >= 0)
            continue;
        vqIMSessionItemInfo* session = vqIMSessionItemInfo::create(this, row.get());
        // A session made here has a local time; only the server's times say what the server has.
        if (session->m_nLastId != 0)
            m_nNewestLastTs = std::max(m_nNewestLastTs, session->m_nLastTs);
        session->recountUnread(false);
        insertInOrder(session);
    }
    return true;
}

vqIMSessionItemInfo* vqIMSessionList::mergeSession(vqJson* element) {
    return merge(element, Origin::Server);
}

// Server elements raise m_nNewestLastTs even when the session's own time stays behind; local ones
// leave it alone.
vqIMSessionItemInfo* vqIMSessionList::merge(vqJson* element, Origin origin) {
    const char* id = element->getString("session_id", "");
    if (!vqIMSessionItemInfo::isUsableId(id))
        return nullptr;
    if (origin == Origin::Server)
        m_nNewestLastTs = std::max(m_nNewestLastTs, element->getInt64("last_ts", 0));
    vqIMSessionItemInfo* session = find(id);
    bool readTimeChanged = false;
    if (session == nullptr) {
        session = vqIMSessionItemInfo::create(this, element);
    } else {
        // takeOut drops the list's reference, so this one keeps the session alive until
        // insertInOrder retains it again.
        session->retain();
        session->autorelease();
        takeOut(session);
        // With an undelivered local read time of 500 and a server value of 300, updateInfo writes
        // 300, the next step restores 500, and takeServerReadTime keeps it.
        int64_t lastRead = session->m_nLastRead;
        session->updateInfo(element);
        // updateInfo took the server's read time; the rule of undelivered read times decides.
        session->m_nLastRead = lastRead;
        readTimeChanged = session->takeServerReadTime(element);
    }
    insertInOrder(session);
    session->save();
    if (readTimeChanged)
        session->recountUnread(true);
    return session;
}

int vqIMSessionList::indexOf(const char* sessionId) const {
    vqIMSessionItemInfo* session = find(sessionId);
    if (session == nullptr)
        return -1;
    auto at = std::find(m_sessions.begin(), m_sessions.end(), session);
    return static_cast<int>(at - m_sessions.begin());
}

vqIMSessionItemInfo* vqIMSessionList::find(const char* sessionId) const {
    auto found = m_byId.find(folded(sessionId));
    return found != m_byId.end() ? found->second : nullptr;
}

vqIMSessionItemInfo* vqIMSessionList::getOrCreate(const char* sessionId) {
    if (vqIMSessionItemInfo* session = find(sessionId))
        return session;
    if (!vqIMSessionItemInfo::isUsableId(sessionId))
        return nullptr;
    vqJson element;
    element.setInt64("last_id", 0);
    // The local clock places the new session near the top. Origin::Local and last_id 0 keep that
    // time out of m_nNewestLastTs, now and at the next load.
    element.setInt64("last_ts", vq_now_milliseconds());
    element.setString("session_id", sessionId);
    return merge(&element, Origin::Local);
}

// No record is deleted: the newest id becomes the mark. After clearing at last_id 50, totalUnread
// leaves the session out until last_id reaches 51.
bool vqIMSessionList::clearHistory(const char* sessionId) {
    vqIMSessionItemInfo* session = find(sessionId);
    if (session == nullptr)
        return false;
    session->m_nLocalDeleteLastId = session->m_nLastId;
    session->save();
    session->notifyService(1);
    return true;
}

// Every session with messages to fetch or a record list catches up; read times the last link lost go out.
void vqIMSessionList::afterSessionList() {
    m_nNewestLastTs = 0;
    // A copy is walked, so a session that changes place in m_sessions during these calls cannot
    // upset the loop.
    std::vector<vqIMSessionItemInfo*> sessions = m_sessions;
    for (vqIMSessionItemInfo* session : sessions) {
        if (session->readTimeUndelivered())
            session->sendLastRead();
        if (session->recordListIfMade() != nullptr)
            session->recordListIfMade()->checkSync();
        else if (session->m_nLastId > session->m_nLocalLastId)
            session->getRecordList();
    }
}

int vqIMSessionList::totalUnread() const {
    int total = 0;
    for (const vqIMSessionItemInfo* session : m_sessions) {
        if (session->m_nLocalDeleteLastId == 0 || session->m_nLastId > session->m_nLocalDeleteLastId)
            total += session->m_nUnread;
    }
    return total;
}

// The binary search relies on m_sessions being sorted already; the one retain here covers both the
// vector and the map entry.
void vqIMSessionList::insertInOrder(vqIMSessionItemInfo* session) {
    session->retain();
    m_sessions.insert(std::upper_bound(m_sessions.begin(), m_sessions.end(), session, before), session);
    m_byId[folded(session->getSessionId().c_str())] = session;
}

void vqIMSessionList::takeOut(vqIMSessionItemInfo* session) {
    auto at = std::find(m_sessions.begin(), m_sessions.end(), session);
    if (at == m_sessions.end())
        return;
    m_sessions.erase(at);
    m_byId.erase(folded(session->getSessionId().c_str()));
    session->release();
}
