/*
 * Holds one chat session's server position, local bookmarks and read time, and carries changes
 * between the server, the store and the service's listener. The fields come in as JSON through
 * updateInfo, and toJson builds the row that both saves write. A session update is acknowledged
 * first; only a newer id or time is then saved and starts an update round on the record list,
 * which is built on first use. The read time follows the server except while a newer local one is
 * still undelivered.
 */
#include "features/chat/core/vqIMSessionItemInfo.h"

#include "base/vqJson.h"
#include "base/vqText.h"
#include "features/chat/core/vqIMRecordItemInfo.h"
#include "features/chat/core/vqIMRecordList.h"
#include "features/chat/core/vqImChatDB.h"
#include "features/chat/core/vqImLocalStorage.h"
#include "features/chat/im/vqIMCmdInfo.h"
#include "features/chat/vqImServiceObject.h"
#include "runtime/vqAppLogServices.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace {

const char* skipSpaces(const char* p) {
    // The cast keeps a negative char out of isspace, where it is undefined. The terminating zero
    // is no space, so the loop ends there.
    while (std::isspace(static_cast<unsigned char>(*p)))
        ++p;
    return p;
}

// Digits at p as "%u" reads them; false without any.
bool readNumber(const char** p, int32_t* out) {
    const char* start = *p;
    while (std::isdigit(static_cast<unsigned char>(**p)))
        ++*p;
    if (*p == start)
        return false;
    *out = static_cast<int32_t>(std::strtoul(start, nullptr, 10));
    return true;
}

// "a-b" with optional spaces around: the two ids, in the order written.
bool matchPair(const char* id, int32_t* a, int32_t* b) {
    const char* p = skipSpaces(id);
    // The dash must touch both numbers: "12-34" gives 12 and 34, "12 -34" fails. A failed match
    // may already have written a.
    if (!readNumber(&p, a) || *p++ != '-' || !readNumber(&p, b))
        return false;
    return *skipSpaces(p) == '\0';
}

bool matchZone(const char* id, int32_t* zone) {
    const char* p = skipSpaces(id);
    return readNumber(&p, zone) && *skipSpaces(p) == '\0';
}

vqImChatDB* storeOf(vqIMItemBaseObject* item) {
    vqImLocalStorage* storage = item->getLocalStorage();
    return storage ? storage->db() : nullptr;
}

}  // namespace

// An id of exactly kMaxIdLength bytes still passes; null, empty and control characters do not.
bool vqIMSessionItemInfo::isUsableId(const char* sessionId) {
    if (sessionId == nullptr || *sessionId == '\0')
        return false;
    size_t length = std::strlen(sessionId);
    if (length > kMaxIdLength)
        return false;
    for (size_t i = 0; i < length; ++i) {
        if (std::iscntrl(static_cast<unsigned char>(sessionId[i])))
            return false;
    }
    return true;
}

// The session comes back autoreleased, so a caller that keeps it must retain it.
vqIMSessionItemInfo* vqIMSessionItemInfo::create(vqIMItemBaseObject* list, vqJson* json) {
    auto* session = new vqIMSessionItemInfo(list);
    session->autorelease();
    session->updateInfo(json);
    return session;
}

vqIMSessionItemInfo::vqIMSessionItemInfo(vqIMItemBaseObject* list) : vqIMItemBaseObject(list, kSession) {}

vqIMSessionItemInfo::~vqIMSessionItemInfo() {
    if (m_recordList)
        m_recordList->release();
}

vqIMRecordList* vqIMSessionItemInfo::getRecordList() {
    if (m_recordList != nullptr)
        return m_recordList;
    // Stored before checkSync runs, so a call that comes back here meanwhile gets this list
    // instead of building a second one.
    m_recordList = new vqIMRecordList(this);
    vqImServiceObject* service = getService();
    if (service != nullptr && service->hasSessionList())
        m_recordList->checkSync();
    return m_recordList;
}

void vqIMSessionItemInfo::updateInfo(vqJson* json) {
    m_nLastId = json->getInt64("last_id", 0);
    m_nLastTs = json->getInt64("last_ts", 0);
    setSessionId(json->getString("session_id", ""));
    m_nLastRead = json->getInt64("last_read", 0);
    // A row without local_last_id leaves all four local bookmarks as they are. With it they are
    // all replaced, and a missing local_need_more becomes 1.
    if (json->findNode("local_last_id", false) != nullptr) {
        m_nLocalLastId = json->getInt64("local_last_id", 0);
        m_nLocalFirstId = json->getInt64("local_first_id", 0);
        m_nLocalNeedMore = json->getInt("local_need_more", 1);
        m_nLocalDeleteLastId = json->getInt64("local_delete_lastID", 0);
    }
    std::string line =
        "-----------vqIMSessionItemInfo::updateInfo---------------sessionid=" + m_strSessionId + " " +
        std::to_string(m_nLastRead) + "\n";
    GetAppLogServices().WriteRawLog(line.c_str(), static_cast<int>(line.size()));
}

void vqIMSessionItemInfo::setSessionId(const char* sessionId) {
    m_strSessionId = sessionId;
    m_nSessionIdHash = vq_string_hash(m_strSessionId.c_str(), 0);
    int32_t a = 0;
    int32_t b = 0;
    // "12-34" is a pair of users and "7" a zone. An id of neither form keeps the earlier kind and
    // numbers.
    if (matchPair(sessionId, &a, &b)) {
        m_bZone = false;
        m_nUserA = a;
        m_nUserB = b;
    } else if (matchZone(sessionId, &a)) {
        m_bZone = true;
        m_nZoneId = a;
    }
}

void vqIMSessionItemInfo::toJson(vqJson* json) const {
    json->setStdString("session_id", m_strSessionId);
    json->setInt64("last_id", m_nLastId);
    json->setInt64("last_ts", m_nLastTs);
    json->setInt64("last_read", m_nLastRead);
    json->setInt64("local_last_id", m_nLocalLastId);
    json->setInt64("local_first_id", m_nLocalFirstId);
    json->setInt("local_need_more", m_nLocalNeedMore);
    json->setInt64("local_delete_lastID", m_nLocalDeleteLastId);
}

// False for a zone, with the outputs untouched; either pointer may be null.
bool vqIMSessionItemInfo::getUserPair(int* a, int* b) const {
    if (m_bZone)
        return false;
    if (a)
        *a = m_nUserA;
    if (b)
        *b = m_nUserB;
    return true;
}

bool vqIMSessionItemInfo::save() {
    vqImChatDB* db = storeOf(this);
    vqJson json;
    toJson(&json);
    return db != nullptr && db->saveSessionBatched(&json);
}

bool vqIMSessionItemInfo::saveNow() {
    vqImChatDB* db = storeOf(this);
    vqJson json;
    toJson(&json);
    return db != nullptr && db->saveSession(&json);
}

void vqIMSessionItemInfo::recountUnread(bool notify) {
    vqImChatDB* db = storeOf(this);
    // Counts from the read time, so m_nLastRead must be current before the call. Without a store
    // the count is 0.
    m_nUnread = db ? db->countRecordsAfter(m_strSessionId.c_str(), m_nLastRead, signedInUserId()) : 0;
    if (notify)
        notifyService(2);
}

bool vqIMSessionItemInfo::sendLastRead() {
    vqJson json;
    json.setStdString("session_id", m_strSessionId);
    json.setInt64("last_read", m_nLastRead);
    vqIMCmdInfo cmd;
    cmd.build("Chat.SetLastRead", &json);
    // Set whatever sendCmd returns, so a refused send also protects the local time in
    // takeServerReadTime.
    m_bReadTimeUndelivered = true;
    return sendCmd(&cmd);
}

bool vqIMSessionItemInfo::takeServerReadTime(vqJson* element) {
    if (element->findNode("last_read", false) == nullptr)
        return false;
    int64_t server = element->getInt64("last_read", 0);
    // With 500 undelivered here, a server value of 450 is ignored, while 500 or 520 is taken and
    // clears the flag. Once the flag is clear, 450 would replace 500.
    if (m_bReadTimeUndelivered && server < m_nLastRead)
        return false;
    if (server >= m_nLastRead)
        m_bReadTimeUndelivered = false;
    bool changed = server != m_nLastRead;
    m_nLastRead = server;
    return changed;
}

bool vqIMSessionItemInfo::onSessionUpt(vqJson* json) {
    int64_t msgId = json->getInt64("msg_id", 0);
    vqJson ack;
    ack.setInt64("msg_id", msgId);
    ack.setStdString("session_id", m_strSessionId);
    vqIMCmdInfo cmd;
    cmd.build("Chat.SessionUptAckC", &ack);
    // Sent before the comparison, so a repeated or old update is acknowledged too, though it saves
    // nothing and starts no round.
    sendCmd(&cmd);
    bool changed = false;
    if (msgId > m_nLastId) {
        m_nLastId = msgId;
        changed = true;
    }
    // Judged apart from the id: a known message with a later time still counts as a change.
    if (int64_t ts = json->getInt64("ts", 0); ts > m_nLastTs) {
        m_nLastTs = ts;
        changed = true;
    }
    if (changed) {
        saveNow();
        // Runs after the new last id is set and the save attempted. If no list exists yet,
        // getRecordList builds it first and may already call checkSync.
        getRecordList()->startUpdateRecordList();
    }
    return changed;
}

void vqIMSessionItemInfo::notifyService(int code) {
    if (vqImServiceObject* service = getService())
        service->notifyListener(this, code);
}
