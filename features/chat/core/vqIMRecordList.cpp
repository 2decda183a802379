#include "features/chat/core/vqIMRecordList.h"

#include "base/vqClock.h"
#include "base/vqJson.h"
#include "features/chat/core/vqIMRecordItemInfo.h"
#include "features/chat/core/vqIMSendItemInfo.h"
#include "features/chat/core/vqIMSessionItemInfo.h"
#include "features/chat/core/vqImChatDB.h"
#include "features/chat/core/vqImLocalStorage.h"
#include "features/chat/core/vqQueryRecordInfo.h"
#include "features/chat/im/vqIMCmdInfo.h"
#include "features/chat/vqImServiceObject.h"
#include "runtime/vqAppLogServices.h"
#include "runtime/vqIds.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

namespace {

constexpr size_t kAnnounceOneByOne = 10;
constexpr int kQueryCount = 10;
constexpr int kUnreadWindowMax = 100;

void logLine(const std::string& line) {
    std::string text = line + "\n";
    GetAppLogServices().WriteRawLog(text.c_str(), static_cast<int>(text.size()));
}

vqImChatDB* storeOf(vqIMItemBaseObject* item) {
    vqImLocalStorage* storage = item->getLocalStorage();
    return storage ? storage->db() : nullptr;
}

}  // namespace

vqIMRecordList::vqIMRecordList(vqIMItemBaseObject* session) : vqIMItemBaseObject(session, kRecordList) {}

vqIMRecordList::~vqIMRecordList() {
    for (vqIMSendItemInfo* entry : m_sendQueue)
        entry->release();
    if (m_pendingQuery)
        m_pendingQuery->release();
}

vqIMSessionItemInfo* vqIMRecordList::session() {
    return getSessionItem();
}

void vqIMRecordList::notify(vqIMRecordItemInfo* record, int code) {
    std::vector<vqIMRecordItemInfo*> one{record};
    notifyList(&one, code);
}

void vqIMRecordList::notifyList(const std::vector<vqIMRecordItemInfo*>* records, int code) {
    if (vqIMSessionItemInfo* owner = session())
        owner->notifyRecords(records, code);
}

// ---- records in memory

vqIMRecordItemInfo* vqIMRecordList::findByCbId(const std::string& cbId) const {
    return m_records.findByCbId(cbId);
}

vqIMRecordItemInfo* vqIMRecordList::findById(int64_t id) const {
    return m_records.findById(id);
}

vqIMRecordItemInfo* vqIMRecordList::getRecordById(int64_t id) {
    if (vqIMRecordItemInfo* record = findById(id))
        return record;
    vqImChatDB* db = storeOf(this);
    vqIMSessionItemInfo* owner = session();
    vqJson row;
    if (db == nullptr || owner == nullptr || !db->getRecord(owner->getSessionId().c_str(), id, &row))
        return nullptr;
    return vqIMRecordItemInfo::create(nullptr, &row);
}

// A record of a known cb id updates the one held (a resend that came back, a restart's row), so no
// message can show twice.
bool vqIMRecordList::addRecord(vqJson* json) {
    vqIMRecordItemInfo* record = vqIMRecordItemInfo::create(this, json);
    if (vqIMRecordItemInfo* held = m_records.findByCbId(record->cbId())) {
        if (record->m_nId != 0 && held->m_nStatus < vqIMRecordItemInfo::kDelivered) {
            held->m_nErrorCode = 0;
            rekey(held, record->m_nTs, record->m_nId, vqIMRecordItemInfo::kDelivered);
        }
        return false;
    }
    return m_records.insert(record);
}

void vqIMRecordList::removeRecord(vqIMRecordItemInfo* record) {
    m_records.remove(record);
}

void vqIMRecordList::rekey(vqIMRecordItemInfo* record, int64_t ts, int64_t id, int status) {
    record->retain();
    bool held = m_records.holds(record);
    if (held)
        m_records.remove(record);
    record->m_nTs = ts;
    record->m_nId = id;
    record->m_nStatus = status;
    record->save();
    if (held)
        m_records.insert(record);
    notify(record, kChanged);
    record->release();
}

// ---- composing

std::string vqIMRecordList::sessionIdFor(int zoneId, int fromId, int toId) const {
    if (zoneId != 0)
        return std::to_string(static_cast<unsigned>(zoneId));
    unsigned a = static_cast<unsigned>(fromId);
    unsigned b = static_cast<unsigned>(toId);
    return std::to_string(std::min(a, b)) + "-" + std::to_string(std::max(a, b));
}

vqIMRecordItemInfo* vqIMRecordList::compose(int zoneId, int fromId, int toId, vqJson* body, bool queue) {
    vqImServiceObject* service = getService();
    std::string bodyText;
    if (service == nullptr || body == nullptr || !body->toString(&bodyText))
        return nullptr;
    int64_t ts = vq_now_milliseconds();
    if (vqIMRecordItemInfo* newest = m_records.newest(); newest && newest->m_nTs >= ts)
        ts = newest->m_nTs + 1;
    vqJson envelope;
    envelope.setInt64("id", 0);
    envelope.setInt("zone_id", zoneId);
    envelope.setInt("from", fromId);
    envelope.setInt("to", zoneId != 0 ? 0 : toId);
    envelope.setInt64("ts", ts);
    envelope.setInt("status", vqIMRecordItemInfo::kComposed);
    envelope.setInt("readflag", 0);
    envelope.setStdString("session_id", sessionIdFor(zoneId, fromId, toId));
    envelope.setStdString("cb_id", MakeRandomMd5Id());
    envelope.setInt("sequenceid", static_cast<int>(service->nextSequenceId()));
    envelope.setStdString("body", bodyText);
    vqIMRecordItemInfo* record = vqIMRecordItemInfo::create(this, &envelope);
    vqImChatDB* db = storeOf(this);
    // A composed record is in the file before it can reach the server.
    if (db == nullptr || !record->save())
        return nullptr;
    db->flush(true);
    if (!m_records.insert(record))
        return nullptr;
    notify(record, kAdded);
    if (queue)
        queueSend(record);
    return record;
}

// Command records go out at once, from this user to the session's zone or other user; the body is
// written by the JSON writer, never joined from texts.
vqIMRecordItemInfo* vqIMRecordList::composeCommand(const char* command, const std::string& p1) {
    vqIMSessionItemInfo* owner = session();
    if (owner == nullptr)
        return nullptr;
    vqJson body;
    body.setString("Type", "cmd");
    body.setString("Cmd", command);
    body.setStdString("P1", p1);
    int me = signedInUserId();
    if (owner->getZoneId() != 0)
        return compose(owner->getZoneId(), me, 0, &body, true);
    int a = 0;
    int b = 0;
    owner->getUserPair(&a, &b);
    return compose(0, me, a == me ? b : a, &body, true);
}

// Takes a record out here and in the store. One the server never accepted has no id there: it leaves by
// its cb id, and its queue entry goes, or it is withdrawn once its acknowledgement names it.
void vqIMRecordList::forget(vqIMRecordItemInfo* record) {
    record->retain();
    notify(record, kRemoved);
    m_records.remove(record);
    vqImChatDB* db = storeOf(this);
    if (db != nullptr)
        db->deleteRecordByCbId(record->cbId().c_str());
    if (record->m_nStatus < vqIMRecordItemInfo::kDelivered) {
        vqIMSendItemInfo* entry = queueEntry(record->cbId());
        if (entry != nullptr && entry->inFlight())
            m_withdrawOnAck.insert(record->cbId());
        dropQueueEntry(record->cbId());
    }
    record->release();
}

bool vqIMRecordList::deleteRecords(const std::vector<std::string>& cbIds) {
    std::vector<int64_t> ids;
    for (const std::string& cbId : cbIds) {
        vqIMRecordItemInfo* record = m_records.findByCbId(cbId);
        if (record == nullptr)
            continue;
        if (record->m_nStatus >= vqIMRecordItemInfo::kDelivered && record->m_nId != 0)
            ids.push_back(record->m_nId);
        forget(record);
    }
    if (ids.empty())
        return false;
    vqJson list;
    list.addInt64Vector(nullptr, &ids);
    std::string p1;
    list.toString(&p1);
    return composeCommand("DeleteMessage", p1) != nullptr;
}

bool vqIMRecordList::cancelRecord(const std::string& cbId) {
    vqIMRecordItemInfo* record = m_records.findByCbId(cbId);
    if (record == nullptr)
        return false;
    int64_t id = record->m_nStatus >= vqIMRecordItemInfo::kDelivered ? record->m_nId : 0;
    forget(record);
    if (id == 0)
        return true;
    sendWithdraw(id);
    return true;
}

void vqIMRecordList::sendWithdraw(int64_t id) {
    composeCommand("CancleMessage", std::to_string(static_cast<unsigned long long>(id)));
}

bool vqIMRecordList::banUsers(const std::vector<int>& userIds, int duration) {
    if (getService() == nullptr)
        return false;
    vqJson param;
    param.addIntVector("banned_user", &userIds);
    param.setInt("ban_minutes", duration);
    std::string p1;
    param.toString(&p1);
    return composeCommand("BanUser", p1) != nullptr;
}

// ---- withdraws

bool vqIMRecordList::withdrawAllowed(int sender, int32_t recordSender) const {
    if (sender != 0 && sender == recordSender)
        return true;
    vqIMSessionItemInfo* owner = const_cast<vqIMRecordList*>(this)->session();
    vqImServiceObject* service = const_cast<vqIMRecordList*>(this)->getService();
    return owner != nullptr && service != nullptr && owner->getZoneId() != 0 &&
           service->managesZone(owner->getZoneId(), sender);
}

void vqIMRecordList::applyCommand(vqJson* view) {
    if (view == nullptr || std::strcmp(view->getString("type", ""), "CancleMessage") != 0)
        return;
    std::vector<int64_t> ids;
    view->getInt64Vector("recordlist", &ids);
    int sender = view->getInt("userid", 0);
    for (int64_t id : ids) {
        if (id > 0)
            applyWithdraw(id, sender);
    }
}

void vqIMRecordList::applyWithdraw(int64_t id, int sender) {
    vqIMSessionItemInfo* owner = session();
    if (owner == nullptr)
        return;
    int32_t recordSender = 0;
    vqIMRecordItemInfo* record = m_records.findById(id);
    vqImChatDB* db = storeOf(this);
    vqJson row;
    if (record != nullptr) {
        recordSender = record->m_nFrom;
    } else if (db != nullptr && db->getRecord(owner->getSessionId().c_str(), id, &row)) {
        recordSender = row.getInt("from", 0);
    } else {
        // Its target comes with a later page: applied when it arrives.
        m_pendingWithdraws[id] = sender;
        return;
    }
    if (!withdrawAllowed(sender, recordSender)) {
        logLine("chat: a withdraw of message " + std::to_string(id) + " by user " + std::to_string(sender) +
                " is ignored: neither its sender nor a manager of the zone");
        return;
    }
    if (record != nullptr) {
        record->retain();
        notify(record, kRemoved);
        m_records.remove(record);
        record->release();
    }
    if (db != nullptr)
        db->deleteRecord(owner->getSessionId().c_str(), id);
}

void vqIMRecordList::applyPendingWithdraw(vqIMRecordItemInfo* record) {
    auto pending = m_pendingWithdraws.find(record->m_nId);
    if (record->m_nId == 0 || pending == m_pendingWithdraws.end())
        return;
    int sender = pending->second;
    m_pendingWithdraws.erase(pending);
    applyWithdraw(record->m_nId, sender);
}

// ---- acknowledgements

void vqIMRecordList::onSpeakAck(vqJson* ack) {
    std::string cbId = ack->getString("cb_id", "");
    if (cbId.empty())
        return;
    int64_t id = ack->getInt64("msg_id", 0);
    int errorCode = ack->getInt("errorCode", 0);
    m_sentAt.erase(cbId);
    if (m_withdrawOnAck.erase(cbId) != 0) {
        dropQueueEntry(cbId);
        if (errorCode <= 0 && id != 0)
            sendWithdraw(id);
        return;
    }
    vqIMRecordItemInfo* record = m_records.findByCbId(cbId);
    if (record == nullptr)
        return;
    dropQueueEntry(cbId);
    if (errorCode > 0) {
        record->m_nErrorCode = errorCode;
        rekey(record, ack->getInt64("ts", record->m_nTs), id, vqIMRecordItemInfo::kFailed);
        return;
    }
    record->m_nErrorCode = 0;
    rekey(record, ack->getInt64("ts", record->m_nTs), id, vqIMRecordItemInfo::kDelivered);
    vqJson view;
    if (record->extractCommand(&view))
        applyCommand(&view);
}

// ---- the send queue

vqIMSendItemInfo* vqIMRecordList::queueEntry(const std::string& cbId) const {
    for (vqIMSendItemInfo* entry : m_sendQueue) {
        if (entry->cbId() == cbId)
            return entry;
    }
    return nullptr;
}

void vqIMRecordList::dropQueueEntry(const std::string& cbId) {
    for (auto at = m_sendQueue.begin(); at != m_sendQueue.end(); ++at) {
        if ((*at)->cbId() == cbId) {
            vqIMSendItemInfo* entry = *at;
            m_sendQueue.erase(at);
            entry->release();
            return;
        }
    }
}

void vqIMRecordList::queueSend(vqIMRecordItemInfo* record) {
    if (record == nullptr || record->m_nStatus > vqIMRecordItemInfo::kSent)
        return;
    if (queueEntry(record->cbId()) == nullptr) {
        auto* entry = new vqIMSendItemInfo(record->cbId(), record->m_nSequenceId, record->m_nTs);
        auto at =
            std::upper_bound(m_sendQueue.begin(), m_sendQueue.end(), entry,
                             [](vqIMSendItemInfo* a, vqIMSendItemInfo* b) { return a->leavesBefore(*b); });
        m_sendQueue.insert(at, entry);
    }
    runSendQueue();
}

void vqIMRecordList::adoptUnacknowledged(vqJson* row) {
    addRecord(row);
    vqIMRecordItemInfo* record = m_records.findByCbId(row->getString("cb_id", ""));
    if (record != nullptr && record->m_nStatus == vqIMRecordItemInfo::kSent)
        queueSend(record);
}

// Entries leave in compose order; one the link refuses holds back those after it.
void vqIMRecordList::runSendQueue() {
    if (m_bSendHeld)
        return;
    std::vector<vqIMSendItemInfo*> entries = m_sendQueue;
    for (vqIMSendItemInfo* entry : entries)
        entry->retain();
    bool linkRefused = false;
    for (vqIMSendItemInfo* entry : entries) {
        bool drop = false;
        if (!linkRefused && !sendEntry(entry, &drop))
            linkRefused = true;
        if (drop)
            dropQueueEntry(entry->cbId());
        entry->release();
    }
}

bool vqIMRecordList::sendEntry(vqIMSendItemInfo* entry, bool* drop) {
    if (entry->inFlight())
        return true;
    vqIMRecordItemInfo* record = m_records.findByCbId(entry->cbId());
    if (record == nullptr || record->m_nStatus > vqIMRecordItemInfo::kSent) {
        *drop = true;
        return true;
    }
    if (!sendCmd(record->toSpeakCmd()))
        return false;
    entry->setInFlight(true);
    m_sentAt[entry->cbId()] = vq_now();
    record->m_nStatus = vqIMRecordItemInfo::kSent;
    record->save();
    notify(record, kChanged);
    return true;
}

void vqIMRecordList::releaseSendHold() {
    m_bSendHeld = false;
    runSendQueue();
}

bool vqIMRecordList::isStalled(int64_t nowSeconds, int64_t timeoutSeconds) const {
    if (m_bSyncing && m_nRequestAt != 0 && nowSeconds - m_nRequestAt > timeoutSeconds)
        return true;
    for (const auto& [cbId, sentAt] : m_sentAt) {
        if (nowSeconds - sentAt > timeoutSeconds)
            return true;
    }
    return false;
}

// ---- synchronisation

void vqIMRecordList::startSyncRecordList() {
    startSync(kFull, "startSyncRecordList");
}

void vqIMRecordList::startUpdateRecordList() {
    startSync(kUpdate, "startUpdateRecordList");
}

void vqIMRecordList::startQueryNeedMore() {
    startSync(kNeedMore, "startQueryNeedMore");
}

void vqIMRecordList::startSync(int kind, const char* name) {
    logLine(std::string("---------vqIMRecordList::") + name +
            " ----------------  m_bSyncing=" + (m_bSyncing ? "true" : "false"));
    if (m_bSyncing) {
        if (vq_now() - m_nSyncStart > kSyncTimeoutSeconds)
            logLine(
                "---------*************************Sync timeout*********************-----------------------");
        if (kind == kUpdate)
            m_bUpdatePending = true;
        return;
    }
    m_nSyncKind = kind;
    m_bSyncing = true;
    m_nSyncStart = vq_now();
    m_nOffset = 0;
    m_nFetchedOldest = 0;
    m_nFetchedNewest = 0;
    m_nRoundNewest = 0;
    m_nRoundOldest = 0;
    m_nLargestPage = 0;
    if (kind == kUpdate)
        m_bUpdatePending = false;
    if (kind == kFull && !resumeFullSync()) {
        vqIMSessionItemInfo* owner = session();
        m_nSyncFloor = owner ? owner->m_nLocalLastId : 0;
        m_bFreshCatchUp = owner && owner->m_nLocalFirstId == 0 && owner->m_nLocalLastId == 0;
    }
    onSyncRecordList();
}

// A full synchronisation that a lost link or a restart stopped after storing rounds goes on below its oldest
// stored record instead of paging the whole history again.
bool vqIMRecordList::resumeFullSync() {
    vqImChatDB* db = storeOf(this);
    vqIMSessionItemInfo* owner = session();
    vqJson resume;
    if (db == nullptr || owner == nullptr || !db->loadSyncResume(owner->getSessionId().c_str(), &resume) ||
        resume.getInt64("round_oldest", 0) <= 0)
        return false;
    m_nRoundNewest = resume.getInt64("round_newest", 0);
    m_nRoundOldest = resume.getInt64("round_oldest", 0);
    m_nSyncFloor = resume.getInt64("floor", 0);
    m_bFreshCatchUp = resume.getInt("fresh", 0) != 0;
    m_nOffset = m_nRoundOldest;
    m_nFetchedOldest = m_nRoundOldest;
    return true;
}

// Kept with the round's records, in the same frame's transaction.
void vqIMRecordList::saveResume() {
    vqImChatDB* db = storeOf(this);
    vqIMSessionItemInfo* owner = session();
    if (db == nullptr || owner == nullptr)
        return;
    vqJson resume;
    resume.setStdString("session_id", owner->getSessionId());
    resume.setInt64("round_newest", m_nRoundNewest);
    resume.setInt64("round_oldest", m_nRoundOldest);
    resume.setInt64("floor", m_nSyncFloor);
    resume.setInt("fresh", m_bFreshCatchUp ? 1 : 0);
    db->saveSyncResume(&resume);
}

void vqIMRecordList::onSyncRecordList() {
    vqIMSessionItemInfo* owner = session();
    vqImServiceObject* service = getService();
    if (owner == nullptr || service == nullptr)
        return;
    switch (m_nSyncKind) {
        case kFull:
            if (m_nOffset == 0 && owner->m_nLastId <= owner->m_nLocalLastId) {
                onSyncRecordListEnd(false);
                return;
            }
            break;
        case kUpdate:
            if (m_nOffset == 0)
                m_nOffset = owner->m_nLocalLastId;
            break;
        default:
            if (owner->m_nLocalNeedMore <= 0) {
                onSyncRecordListEnd(false);
                return;
            }
            if (m_nOffset == 0)
                m_nOffset = owner->m_nLocalFirstId;
            break;
    }
    vqJson ask;
    ask.setStdString("session_id", owner->getSessionId());
    ask.setInt64("offset", m_nOffset);
    ask.setInt("direction", m_nOffset == 0 ? 0 : (m_nSyncKind == kUpdate ? 1 : -1));
    ask.setStdString("state", std::to_string(service->nextRequestId()));
    ask.setInt("top", m_nSyncKind == kNeedMore ? kServerPage : kCatchUpPage);
    vqIMCmdInfo cmd;
    cmd.build("Chat.GetSessionMsgList", &ask);
    if (!sendCmd(&cmd)) {
        // No link: the next login's session list starts again.
        m_bSyncing = false;
        m_nSyncStart = 0;
        m_nRequestAt = 0;
        return;
    }
    m_nRequestAt = vq_now();
}

// A notice the application takes reaches it once per message id; it is never stored as a record.
bool vqIMRecordList::isClaimedNotice(vqJson* element) {
    int64_t id = element->getInt64("id", 0);
    if (m_noticesSeen.count(id) != 0)
        return true;
    vqImServiceObject* service = getService();
    if (service == nullptr || !service->offerNotice(element))
        return false;
    m_noticesSeen.insert(id);
    return true;
}

void vqIMRecordList::bufferReply(vqJson* reply, int* elements, int* added) {
    vqImServiceObject* service = getService();
    vqIMSessionItemInfo* owner = session();
    std::vector<vqJsonNode*>* messages = reply->getArray("messages");
    *elements = 0;
    *added = 0;
    if (messages == nullptr || owner == nullptr || service == nullptr)
        return;
    if (messages->size() > kMaxReplyMessages)
        logLine("chat: a message page of " + std::to_string(messages->size()) + " elements; the first " +
                std::to_string(kMaxReplyMessages) + " are taken");
    size_t count = std::min(messages->size(), kMaxReplyMessages);
    *elements = static_cast<int>(messages->size());
    for (size_t i = 0; i < count; ++i) {
        vqJsonNode* node = (*messages)[i];
        vqJson* element = node ? node->getObject() : nullptr;
        if (element == nullptr)
            continue;
        int64_t id = element->getInt64("id", 0);
        if (id <= 0)
            continue;
        element->setInt("status", vqIMRecordItemInfo::kDelivered);
        element->setInt("readflag", 0);
        element->setInt("sequenceid", static_cast<int>(service->nextSequenceId()));
        if (m_nFetchedOldest == 0 || id < m_nFetchedOldest)
            m_nFetchedOldest = id;
        m_nFetchedNewest = std::max(m_nFetchedNewest, id);
        if (isClaimedNotice(element)) {
            ++*added;
            continue;
        }
        // A page holds this session's messages only: another session's element would be stored under it.
        if (strcasecmp(element->getString("session_id", ""), owner->getSessionId().c_str()) != 0 ||
            *element->getString("cb_id", "") == '\0')
            continue;
        vqIMRecordItemInfo* record = vqIMRecordItemInfo::create(this, element);
        if (vqIMRecordItemInfo* buffered = m_syncBuffer.findByCbId(record->cbId())) {
            if (buffered->m_nId >= record->m_nId)
                continue;
            m_syncBuffer.remove(buffered);
        }
        if (m_syncBuffer.insert(record))
            ++*added;
    }
}

// A page below kServerPage, or below the largest this synchronisation was given, is the last: the
// platform may give fewer than asked for, never fewer than it has.
bool vqIMRecordList::isFullPage(int n) {
    const bool full = n >= std::max(kServerPage, m_nLargestPage);
    m_nLargestPage = std::max(m_nLargestPage, n);
    return full;
}

void vqIMRecordList::dropBufferedBelow(int64_t id) {
    while (vqIMRecordItemInfo* oldest = m_syncBuffer.oldest()) {
        if (oldest->m_nId >= id)
            break;
        m_syncBuffer.remove(oldest);
    }
    if (m_nFetchedOldest < id)
        m_nFetchedOldest = m_syncBuffer.oldest() ? m_syncBuffer.oldest()->m_nId : id;
}

void vqIMRecordList::onSyncRecordListcallback(vqJson* reply) {
    vqIMSessionItemInfo* owner = session();
    if (!m_bSyncing)
        return;  // left over from before a reset: the next synchronisation asks again
    if (owner == nullptr || getService() == nullptr) {
        onSyncRecordListEnd(false);
        return;
    }
    int n = 0;
    int added = 0;
    bufferReply(reply, &n, &added);
    const bool fullPage = isFullPage(n);
    int64_t deleteBelow = owner->m_nLocalDeleteLastId;
    bool fetched = m_nFetchedOldest != 0;
    switch (m_nSyncKind) {
        case kFull: {
            if (!fetched) {
                onSyncRecordListEnd(true);
                return;
            }
            if (m_nFetchedOldest < deleteBelow) {
                dropBufferedBelow(deleteBelow);
                onSyncRecordListEnd(true);
                return;
            }
            m_nOffset = m_nFetchedOldest;
            if (!fullPage) {
                onSyncRecordListEnd(true);
                return;
            }
            if (m_nSyncFloor >= m_nFetchedOldest || added == 0) {
                onSyncRecordListEnd(false);
                return;
            }
            if (m_syncBuffer.size() > kFullRoundRecords)
                storeFullRound();
            onSyncRecordList();
            return;
        }
        case kUpdate: {
            if (!fetched) {
                onSyncRecordListEnd(false);
                return;
            }
            m_nOffset = m_nFetchedNewest;
            if (fullPage && m_nFetchedNewest < owner->m_nLastId && added > 0) {
                onSyncRecordList();
                return;
            }
            onSyncRecordListEnd(false);
            return;
        }
        case kNeedMore: {
            if (fetched && m_nFetchedOldest < deleteBelow) {
                dropBufferedBelow(deleteBelow);
                onSyncRecordListEnd(true);
                return;
            }
            if (fetched)
                m_nOffset = m_nFetchedOldest;
            int want = m_pendingQuery ? m_pendingQuery->count : kQueryCount;
            if (!fullPage) {
                onSyncRecordListEnd(true);
            } else if (static_cast<int>(m_syncBuffer.size()) <= want && added > 0) {
                onSyncRecordList();
            } else {
                onSyncRecordListEnd(false);
            }
            return;
        }
        default:
            onSyncRecordListEnd(false);
    }
}

// Stores the buffered records in record order with their commands, then empties the buffer.
void vqIMRecordList::storeBuffered(bool announce) {
    std::vector<vqIMRecordItemInfo*> buffered = m_syncBuffer.byTime();
    for (vqIMRecordItemInfo* record : buffered)
        record->retain();
    m_syncBuffer.clear();
    std::vector<vqIMRecordItemInfo*> added;
    for (vqIMRecordItemInfo* record : buffered) {
        vqJson json;
        record->toJson(&json, vqIMRecordItemInfo::Form::Full);
        vqIMRecordItemInfo* held = m_records.findByCbId(record->cbId());
        if (held == nullptr)
            record->save();
        if (addRecord(&json)) {
            vqIMRecordItemInfo* inList = m_records.findByCbId(record->cbId());
            added.push_back(inList);
            applyPendingWithdraw(inList);
        } else if (held != nullptr) {
            dropQueueEntry(held->cbId());
            m_sentAt.erase(held->cbId());
        }
        vqJson view;
        if (record->extractCommand(&view))
            applyCommand(&view);
        record->release();
    }
    if (!announce)
        return;
    // A record a withdraw of this page removed again is not announced.
    added.erase(std::remove_if(added.begin(), added.end(),
                               [this](vqIMRecordItemInfo* record) { return !m_records.holds(record); }),
                added.end());
    if (added.size() > kAnnounceOneByOne) {
        notifyList(nullptr, kReload);
    } else {
        for (vqIMRecordItemInfo* record : added)
            notify(record, kAdded);
    }
}

// Stored now and paged on from the oldest. The bookmarks move only at the end, unless the session held
// nothing before: then the stored rounds are all it has, one run from the newest down.
void vqIMRecordList::storeFullRound() {
    m_nRoundNewest = std::max(m_nRoundNewest, m_nFetchedNewest);
    m_nRoundOldest = m_nFetchedOldest;
    storeBuffered(false);
    saveResume();
    notifyList(nullptr, kReload);
    vqIMSessionItemInfo* owner = session();
    if (!m_bFreshCatchUp || owner == nullptr)
        return;
    const bool firstRound = owner->m_nLocalLastId == 0;
    owner->m_nLocalLastId = std::max(owner->m_nLocalLastId, m_nRoundNewest);
    if (owner->m_nLocalFirstId == 0 || owner->m_nLocalFirstId > m_nRoundOldest)
        owner->m_nLocalFirstId = m_nRoundOldest;
    owner->m_nLocalNeedMore = 1;
    owner->save();
    // The chat list shows the session from its first stored round on.
    if (firstRound)
        owner->recountUnread(true);
}

void vqIMRecordList::emptyBuffer() {
    m_syncBuffer.clear();
    m_nFetchedOldest = 0;
    m_nFetchedNewest = 0;
    m_nRoundNewest = 0;
    m_nRoundOldest = 0;
}

void vqIMRecordList::onSyncRecordListEnd(bool reachedEnd) {
    vqIMSessionItemInfo* owner = session();
    int64_t newest = std::max(m_nFetchedNewest, m_nRoundNewest);
    int64_t oldest = m_nFetchedOldest;
    if (owner != nullptr && newest != 0) {
        // Records, commands and bookmarks go into the same frame's transaction.
        if (newest > owner->m_nLocalLastId)
            owner->m_nLocalLastId = newest;
        if (owner->m_nLocalFirstId == 0 || owner->m_nLocalFirstId > oldest)
            owner->m_nLocalFirstId = oldest;
        owner->m_nLocalNeedMore = reachedEnd ? 0 : 1;
        storeBuffered(m_nSyncKind != kNeedMore);
        owner->save();
        if (m_nSyncKind != kNeedMore)
            owner->recountUnread(true);
    } else if (owner != nullptr && reachedEnd) {
        owner->m_nLocalNeedMore = 0;
        owner->save();
    }
    vqImChatDB* db = storeOf(this);
    if (m_nSyncKind == kFull && m_nRoundNewest != 0 && owner != nullptr && db != nullptr)
        db->clearSyncResume(owner->getSessionId().c_str());
    emptyBuffer();
    m_nOffset = 0;
    m_bSyncing = false;
    m_nSyncStart = 0;
    m_nRequestAt = 0;
    int kind = m_nSyncKind;
    if (kind == kFull)
        m_bSyncedOnce = true;
    // A resumed catch-up ends below what came in meanwhile: an update fetches that.
    if (kind == kFull && owner != nullptr && owner->m_nLastId > owner->m_nLocalLastId)
        m_bUpdatePending = true;
    if (m_bSendHeld && kind != kNeedMore)
        releaseSendHold();
    if (kind == kNeedMore && m_pendingQuery != nullptr) {
        vqQueryRecordInfo* query = m_pendingQuery;
        m_pendingQuery = nullptr;
        runQuery(query);
        query->release();
    }
    if (m_bUpdatePending)
        startUpdateRecordList();
    else if (m_pendingQuery != nullptr && !m_bSyncing)
        startQueryNeedMore();
}

void vqIMRecordList::checkSync() {
    vqIMSessionItemInfo* owner = session();
    if (owner == nullptr)
        return;
    if (m_bSyncedOnce && owner->m_nLastId > owner->m_nLocalLastId)
        m_bSyncedOnce = false;
    if (m_bSyncedOnce) {
        if (m_bUpdatePending)
            startUpdateRecordList();
    } else {
        startSyncRecordList();
    }
    if (!m_bSyncing && m_bSendHeld)
        releaseSendHold();
    else
        runSendQueue();
}

void vqIMRecordList::reset() {
    bool wasUpdate = m_bSyncing && m_nSyncKind == kUpdate;
    m_bUpdatePending = wasUpdate;
    m_nRequestAt = 0;
    m_nOffset = 0;
    emptyBuffer();
    m_bSyncing = false;
    m_nSyncStart = 0;
    m_bSendHeld = true;
    m_sentAt.clear();
    // What was in flight goes out again after the next login, unless the synchronisation brings it back.
    for (vqIMSendItemInfo* entry : m_sendQueue)
        entry->setInFlight(false);
    if (m_pendingQuery != nullptr && m_pendingQuery->kind == vqQueryRecordInfo::kUnreadWindow) {
        // Answered with what memory and the store hold rather than blanking the conversation.
        vqQueryRecordInfo* query = m_pendingQuery;
        m_pendingQuery = nullptr;
        deliverQuery(query);
        query->release();
    }
}

// ---- queries

bool vqIMRecordList::queryLatest() {
    vqIMSessionItemInfo* owner = session();
    if (m_pendingQuery != nullptr || owner == nullptr)
        return false;
    auto* query = new vqQueryRecordInfo();
    query->kind = vqQueryRecordInfo::kUnreadWindow;
    query->positionTime = owner->m_nLastRead;
    runQuery(query);
    query->release();
    return true;
}

bool vqIMRecordList::queryPage(int64_t time, const std::string& cbId, int direction) {
    if (m_pendingQuery != nullptr)
        return false;
    auto* query = new vqQueryRecordInfo();
    query->kind = vqQueryRecordInfo::kPageNextTo;
    query->positionTime = time;
    query->anchorCbId = cbId;
    query->direction = direction;
    runQuery(query);
    query->release();
    return true;
}

void vqIMRecordList::runQuery(vqQueryRecordInfo* query) {
    int need = -query->count;
    if (query->kind == vqQueryRecordInfo::kPageNextTo &&
        query->direction == vqQueryRecordInfo::kDirectionNewer)
        need = query->count;
    else if (query->kind == vqQueryRecordInfo::kUnreadWindow)
        need = 0;
    vqIMSessionItemInfo* owner = session();
    if (!loadFromStore(query->positionTime, need) && owner != nullptr && owner->m_nLocalNeedMore > 0) {
        query->retain();
        m_pendingQuery = query;
        if (!m_bSyncing)
            startQueryNeedMore();
        return;
    }
    deliverQuery(query);
}

// Pages records in from the store until the query's records are in memory; false when they are not.
bool vqIMRecordList::loadFromStore(int64_t time, int need) {
    int page = need > kStorePage ? need : kStorePage;
    vqImChatDB* db = storeOf(this);
    vqIMSessionItemInfo* owner = session();
    bool shortPage = false;
    while (true) {
        if (vqIMRecordItemInfo* oldest = m_records.oldest(); oldest && oldest->m_nTs < time) {
            if (need > 0)
                return true;
            const auto& byTime = m_records.byTime();
            auto at = std::find_if(byTime.begin(), byTime.end(),
                                   [time](vqIMRecordItemInfo* record) { return record->m_nTs >= time; });
            int i = at == byTime.end() ? -1 : static_cast<int>(at - byTime.begin());
            if (i + need > 0)
                return true;
        }
        if (shortPage || db == nullptr || owner == nullptr)
            return false;
        vqJsonRows rows;
        int64_t before = m_records.oldest() ? m_records.oldest()->m_nTs : 0;
        if (!db->getRecordPage(owner->getSessionId().c_str(), page, before, &rows))
            return false;
        shortPage = static_cast<int>(rows.size()) < page;
        bool anyNew = false;
        for (const auto& row : rows)
            anyNew = addRecord(row.get()) || anyNew;
        if (!anyNew)
            return false;
    }
}

void vqIMRecordList::deliverQuery(vqQueryRecordInfo* query) {
    std::vector<vqIMRecordItemInfo*> result;
    const auto& byTime = m_records.byTime();
    int count = static_cast<int>(byTime.size());
    if (!query->cancelled && query->kind == vqQueryRecordInfo::kPageNextTo) {
        if (query->direction == vqQueryRecordInfo::kDirectionNewer) {
            int i = count - 1;
            while (i >= 0 &&
                   !(byTime[i]->m_nTs == query->positionTime && byTime[i]->cbId() == query->anchorCbId) &&
                   byTime[i]->m_nTs >= query->positionTime)
                --i;
            for (int k = i; k >= 0 && k < count && static_cast<int>(result.size()) < query->count; ++k)
                result.push_back(byTime[k]);
            std::reverse(result.begin(), result.end());
        } else {
            int i = 0;
            while (i < count &&
                   !(byTime[i]->m_nTs == query->positionTime && byTime[i]->cbId() == query->anchorCbId) &&
                   byTime[i]->m_nTs <= query->positionTime)
                ++i;
            for (int k = i; k >= 0 && k < count && static_cast<int>(result.size()) < query->count; --k)
                result.push_back(byTime[k]);
        }
    } else if (!query->cancelled) {
        int unread = 0;
        int read = 0;
        for (int k = count - 1; k >= 0; --k) {
            if (read == 0 && unread >= kUnreadWindowMax)
                break;
            if (read > 0 && read + unread >= query->count)
                break;
            result.push_back(byTime[k]);
            if (byTime[k]->m_nTs > query->positionTime)
                ++unread;
            else
                ++read;
        }
    }
    notifyList(&result, query->kind);
}
