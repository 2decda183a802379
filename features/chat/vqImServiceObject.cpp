/*
 * Runs the chat of one user: it opens the store, loads the sessions, connects a client and turns
 * the server's replies into changes of sessions and record lists. start() builds the parts in that
 * order, and stop() takes them down from the client back to the store. A scheduled step, also
 * posted when the client wakes it, moves the client on, looks for lost replies and flushes the
 * store. Replies enter through onImCmd, which handles login and closing itself and leaves the rest
 * to onReply. The client, session list and store pointers are null while the service is stopped.
 */
#include "features/chat/vqImServiceObject.h"

#include "app/public/CGroupInfo.h"
#include "app/public/CGroupUserInfo.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqAppFolders.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqClock.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScheduler.h"
#include "engine/core/UIThreadTasks.h"
#include "features/chat/core/vqIMRecordItemInfo.h"
#include "features/chat/core/vqIMRecordList.h"
#include "features/chat/core/vqIMSessionItemInfo.h"
#include "features/chat/core/vqIMSessionList.h"
#include "features/chat/core/vqImChatDB.h"
#include "features/chat/core/vqImLocalStorage.h"
#include "features/chat/core/vqWeChatContentFactory.h"
#include "features/chat/im/vqIMCmdInfo.h"
#include "features/chat/im/vqImClientObject.h"
#include "runtime/vqAppLogServices.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqTextTables.h"

#include <algorithm>
#include <atomic>

namespace {

cocos2d::CCScheduler* scheduler() {
    return cocos2d::CCDirector::sharedDirector()->getScheduler();
}

void logLine(const std::string& line) {
    std::string text = line + "\n";
    GetAppLogServices().WriteRawLog(text.c_str(), static_cast<int>(text.size()));
}

// A speak result that refuses this one message; any other error is the server's trouble.
bool isMessageRefusal(int result) {
    // 10203 stays with its own message, while 10206 makes onReply fault the whole link.
    return (result >= 10201 && result <= 10205) || result == 10303;
}

// The user hears once per run that chat messages could not be saved.
void tellStoreWriteFailed() {
    static std::atomic<bool> told{false};
    // exchange sets the flag and reads its old value in one step, so even failures on two threads
    // show one toast.
    if (!told.exchange(true))
        GetDialogServices().ShowAutoClearToast(GetMsgString("@chat_store_write_failed", ""), 0, 1.5f,
                                               cocos2d::ccc3(0, 0, 0), cocos2d::ccc3(255, 255, 255));
}

}  // namespace

vqImServiceObject::vqImServiceObject()
    : vqIMItemBaseObject(nullptr, kService),
      m_nSequence(static_cast<uint32_t>(vq_now())),
      m_nRequest(static_cast<uint32_t>(vq_now())) {}

vqImServiceObject::~vqImServiceObject() {
    // Also right for an object that never started, since stop() tests each part before it lets it
    // go.
    stop();
}

// With a login source set, start() keeps this user id; without one it takes the id of the
// logged-in user.
void vqImServiceObject::setUser(int userId, std::function<bool(vqImLogin*)> loginSource) {
    m_nUserId = userId;
    m_loginSource = std::move(loginSource);
}

// Takes effect at the next start(). An empty path lets openStore derive one from the share folder
// and the user id.
void vqImServiceObject::setStorePath(std::string path, const char* vfs) {
    m_storePath = std::move(path);
    m_storeVfs = vfs;
}

bool vqImServiceObject::openStore() {
    std::string path = m_storePath;
    if (path.empty()) {
        std::string share = vqApp::GetUserShareDir();
        unsigned uid = static_cast<unsigned>(m_nUserId);
        if (share.empty() || uid == 0)
            return false;
        path = vqImChatDB::pathFor(share, uid);
    }
    m_storage = new vqImLocalStorage();
    if (!m_storage->open(path, m_storeVfs)) {
        logLine("chat: the chat store " + path + " cannot be opened; the chat does not start");
        // Released at once, so that a non-null m_storage stands for a store that did open.
        m_storage->release();
        m_storage = nullptr;
        return false;
    }
    // Set before the sessions are loaded, so that a failing write is reported from the beginning.
    m_storage->db()->setWriteFailureHandler(tellStoreWriteFailed);
    m_sessionList = new vqIMSessionList(this);
    return m_sessionList->load();
}

bool vqImServiceObject::start(const std::string& host, int port) {
    stop();
    if (!m_loginSource) {
        CUserLoginInfo* user = vqApp::GetLoginUserInfo();
        m_nUserId = user != nullptr ? user->m_nUserID : 0;
    }
    // Installed before the store is opened, ahead of the first record that could need its content
    // made.
    vqIMRecordItemInfo::setContentFactory(vqWeChatContentFactory::create);
    if (!openStore()) {
        // openStore may have failed after making the store and the list; what it left is released
        // here.
        releaseParts();
        return false;
    }
    // Done before the client exists, so the old messages are already in their lists when the first
    // login comes.
    adoptUnacknowledged();
    m_storage->db()->flush(false);
    m_client = m_loginSource ? new vqImClientObject(m_loginSource) : new vqImClientObject();
    if (m_clientClock)
        m_client->setClock(m_clientClock);
    m_client->setListener(this, static_cast<vqImClientObject::Callback>(&vqImServiceObject::onImCmd));
    m_client->setServer(host, port);
    m_client->setPollWait(0);
    // Made anew at each start and reset by stop(): a wake-up still queued from an earlier run can
    // no longer be locked and does nothing.
    m_self = std::make_shared<vqImServiceObject*>(this);
    m_client->setWaker([self = std::weak_ptr<vqImServiceObject*>(m_self)] {
        // The step is posted to the UI thread, where the scheduled steps run too. This way news is
        // handled without waiting for the next kStepSeconds tick.
        engine::postToUIThread([self] {
            if (std::shared_ptr<vqImServiceObject*> service = self.lock())
                (*service)->step(0);
        });
    });
    scheduler()->scheduleSelector(schedule_selector(vqImServiceObject::step), this, kStepSeconds, false);
    return true;
}

// What was sent and never acknowledged before the last run goes out after the first login, unless its
// session's synchronisation brings it back.
void vqImServiceObject::adoptUnacknowledged() {
    int me = m_nUserId;
    vqJsonRows rows;
    if (me == 0 || !m_storage->db()->getRecordsOfStatus(vqIMRecordItemInfo::kSent, me, &rows))
        return;
    for (const auto& row : rows) {
        // A row may name a session the list does not hold yet, so it is created; a row that gets
        // no session is passed over.
        vqIMSessionItemInfo* session = m_sessionList->getOrCreate(row->getString("session_id", ""));
        if (session != nullptr)
            session->getRecordList()->adoptUnacknowledged(row.get());
    }
}

void vqImServiceObject::stop() {
    bool started = m_client != nullptr;
    if (started) {
        // Ends the two ways into step(), the timer here and the posted wake-ups with m_self,
        // before the client is touched.
        scheduler()->unscheduleSelector(schedule_selector(vqImServiceObject::step), this);
        m_self.reset();
        vqImClientObject* client = m_client;
        m_client = nullptr;
        // The listener is taken off before the release, so a client that something else still
        // holds cannot call back into this object.
        client->setListener(nullptr, nullptr);
        client->release();
    }
    m_listener.clear();
    releaseParts();
}

void vqImServiceObject::releaseParts() {
    if (m_sessionList != nullptr) {
        // The list goes before the store, in the reverse order of openStore. Each member is set to
        // null ahead of its release, so code that runs during the release finds no half-gone part.
        vqIMSessionList* list = m_sessionList;
        m_sessionList = nullptr;
        list->release();
    }
    if (m_storage != nullptr) {
        vqImLocalStorage* storage = m_storage;
        m_storage = nullptr;
        storage->release();
    }
    m_bSessionListIn = false;
}

void vqImServiceObject::step(float dt) {
    // The flush below covers the writes made so far; a write after this step may post its own
    // commit again.
    m_bCommitPosted = false;
    if (m_client)
        m_client->update(dt);
    // Comes after the client's update, so a reply that has just arrived is taken in before its
    // session is judged stalled.
    closeStalledLink();
    if (m_storage && m_storage->db())
        m_storage->db()->flush(false);
}

// Writes made outside a step (a screen marking a session read, a composed command) are committed at the
// start of the next frame.
void vqImServiceObject::commitSoon() {
    // Writes before the next commit share one posted task. Without m_self the service is not
    // running and nothing is posted.
    if (m_bCommitPosted || m_self == nullptr)
        return;
    m_bCommitPosted = true;
    engine::postToUIThread([self = std::weak_ptr<vqImServiceObject*>(m_self)] {
        if (std::shared_ptr<vqImServiceObject*> service = self.lock()) {
            (*service)->m_bCommitPosted = false;
            if ((*service)->m_storage && (*service)->m_storage->db())
                (*service)->m_storage->db()->flush(false);
        }
    });
}

// A lost reply would stop a session until the link drops: after the time-out the link is closed, every
// record list resets and replays, and what was in flight is sent again after the next login.
void vqImServiceObject::closeStalledLink() {
    if (m_client == nullptr || m_sessionList == nullptr)
        return;
    int64_t now = vq_now();
    for (vqIMSessionItemInfo* session : m_sessionList->sessions()) {
        // Looks at lists that already exist; asking for them with getRecordList here could build
        // one for each session.
        vqIMRecordList* list = session->recordListIfMade();
        if (list != nullptr && list->isStalled(now, kReplyTimeoutSeconds)) {
            logLine("chat: no answer for " + std::to_string(kReplyTimeoutSeconds) + " s in session " +
                    session->getSessionId() + "; the link is closed");
            m_client->setFault(vqImClientObject::kServiceError);
            // One stalled session is enough, since the sessions share the link.
            return;
        }
    }
}

bool vqImServiceObject::sendCmd(vqIMCmdInfo* cmd) {
    commitSoon();
    return m_client != nullptr && m_client->sendCmd(cmd);
}

vqIMSessionItemInfo* vqImServiceObject::getZoneSession(int zoneId) {
    if (m_sessionList == nullptr)
        return nullptr;
    commitSoon();
    // A group's session id is its zone id in decimal, so zone 12 has session "12".
    return m_sessionList->getOrCreate(std::to_string(static_cast<unsigned>(zoneId)).c_str());
}

vqIMSessionItemInfo* vqImServiceObject::getUserSession(int userA, int userB) {
    if (m_sessionList == nullptr)
        return nullptr;
    unsigned a = static_cast<unsigned>(userA);
    unsigned b = static_cast<unsigned>(userB);
    // The smaller id stands first, so both directions share one session: users 90 and 7 give
    // "7-90", and so do 7 and 90.
    std::string id = std::to_string(std::min(a, b)) + "-" + std::to_string(std::max(a, b));
    commitSoon();
    return m_sessionList->getOrCreate(id.c_str());
}

bool vqImServiceObject::sendMessage(int zoneId, int fromId, int toId, vqJson* body, bool queue) {
    vqIMSessionItemInfo* session = zoneId != 0 ? getZoneSession(zoneId) : getUserSession(fromId, toId);
    // True means the message was composed in its session's list, not that the server has accepted
    // it.
    return session != nullptr &&
           session->getRecordList()->compose(zoneId, fromId, toId, body, queue) != nullptr;
}

// Found records are added behind what out already holds, each with a reference the caller has to
// release. On false, out is unchanged.
bool vqImServiceObject::searchRecords(const char* sessionId, int chatType, const char* text,
                                      std::vector<vqIMRecordItemInfo*>* out) {
    vqJsonRows rows;
    if (m_storage == nullptr || out == nullptr ||
        !m_storage->db()->searchRecords(sessionId, chatType, text, &rows))
        return false;
    for (const auto& row : rows) {
        vqIMRecordItemInfo* record = vqIMRecordItemInfo::create(nullptr, row.get());
        record->retain();
        out->push_back(record);
    }
    return true;
}

void vqImServiceObject::requestSessionList() {
    vqJson ask;
    // Tells the server how far the local list reaches; without a list the value is 0.
    ask.setInt64("last_ts", m_sessionList ? m_sessionList->newestLastTs() : 0);
    vqIMCmdInfo request;
    request.build("Chat.GetSessionList", &ask);
    sendCmd(&request);
}

int vqImServiceObject::unreadCount() const {
    return m_sessionList ? m_sessionList->totalUnread() : 0;
}

void vqImServiceObject::onImCmd(vqIMCmdInfo* cmd) {
    if (cmd == nullptr || m_sessionList == nullptr)
        return;
    if (cmd->is("User.LoginAckS")) {
        // The list counts as missing from each login until its answer arrives, even if an earlier
        // link had brought it.
        m_bSessionListIn = false;
        requestSessionList();
        return;
    }
    if (cmd->is("IM.Close")) {
        m_bSessionListIn = false;
        for (vqIMSessionItemInfo* session : m_sessionList->sessions()) {
            if (vqIMRecordList* list = session->recordListIfMade())
                list->reset();
        }
        return;
    }
    vqJson reply;
    // A reply that does not parse is dropped, and the link stays up.
    if (!reply.parse(cmd->json()))
        return;
    onReply(cmd, &reply);
}

vqIMSessionItemInfo* vqImServiceObject::replySession(vqJson* reply) {
    const char* id = reply->getString("session_id", "");
    // Looks the session up without creating it, so an answer for an unknown or unusable id is
    // ignored. Chat.SessionUpt is the reply that may create one.
    return vqIMSessionItemInfo::isUsableId(id) ? m_sessionList->find(id) : nullptr;
}

void vqImServiceObject::onReply(vqIMCmdInfo* cmd, vqJson* reply) {
    if (cmd->is("Chat.GetSessionListAckS")) {
        if (reply->getInt("result", 0) != 0) {
            // Without the list the chat cannot go on, so the link is faulted and the next login
            // asks again.
            m_client->setFault(vqImClientObject::kServiceError);
            return;
        }
        onSessionList(reply);
    } else if (cmd->is("Chat.GetSessionMsgListAckS")) {
        if (reply->getInt("result", 0) != 0) {
            m_client->setFault(vqImClientObject::kServiceError);
            return;
        }
        if (vqIMSessionItemInfo* session = replySession(reply))
            session->getRecordList()->onSyncRecordListcallback(reply);
    } else if (cmd->is("Chat.SpeakAckS")) {
        int result = reply->getInt("result", 0);
        if (result != 0 && !isMessageRefusal(result)) {
            m_client->setFault(vqImClientObject::kServiceError);
            return;
        }
        // The refusal code reaches the record list inside the reply: result 10203 becomes
        // errorCode 10203. After a success the field is not added.
        if (result != 0)
            reply->setInt("errorCode", result);
        if (vqIMSessionItemInfo* session = replySession(reply))
            session->getRecordList()->onSpeakAck(reply);
    } else if (cmd->is("Chat.SessionUpt")) {
        const char* id = reply->getString("session_id", "");
        if (!vqIMSessionItemInfo::isUsableId(id))
            return;
        vqIMSessionItemInfo* session = m_sessionList->find(id);
        if (session == nullptr) {
            session = m_sessionList->getOrCreate(id);
            // The listener hears of the new session before the update is applied to it.
            notifyListener(session, kSessionCreated);
        }
        session->onSessionUpt(reply);
    } else if (cmd->is("Chat.SetLastReadAckS")) {
        if (vqIMSessionItemInfo* session = replySession(reply))
            session->onLastReadAck();
    }
}

void vqImServiceObject::onSessionList(vqJson* reply) {
    std::vector<vqJsonNode*>* sessions = reply->getArray("sessions");
    // A missing array counts as an empty list: nothing is merged, but the list is still marked as
    // in.
    size_t count = sessions ? sessions->size() : 0;
    if (count > kMaxReplySessions) {
        logLine("chat: a session list of " + std::to_string(count) + " sessions; the first " +
                std::to_string(kMaxReplySessions) + " are taken");
        count = kMaxReplySessions;
    }
    for (size_t i = 0; i < count; ++i) {
        vqJsonNode* node = (*sessions)[i];
        // An element that is no object is skipped and the rest are still merged.
        if (vqJson* element = node ? node->getObject() : nullptr)
            m_sessionList->mergeSession(element);
    }
    // Set before afterSessionList(), so what that call sets off already sees the list as in.
    m_bSessionListIn = true;
    m_sessionList->afterSessionList();
}

bool vqImServiceObject::managesZone(int zoneId, int userId) {
    CGroupInfo* zone = GetSessionDataServices().FindZone(zoneId);
    // An unknown zone, mode form 301 or members that cannot be loaded from the cache all answer
    // false, so the result can change once the cache is filled.
    if (zone == nullptr || zone->m_nModeForm == 301 || !zone->LoadMembersFromCache())
        return false;
    CGroupUserInfo* member = zone->FindMember(userId);
    if (member == nullptr)
        return false;
    bool classForm = zone->m_nModeForm == 201 || zone->m_nModeForm == 202 || zone->m_nModeForm == 302;
    // The mask depends on the mode form, and one common bit is enough: m_nEduRole 0x10 passes in
    // form 201 (0x10 & 0x30), but not in a form outside the three (0x10 & 0x27C0 is 0). Bits 2 or
    // 4 of m_nRole pass with either mask, so role 5 does and role 1 does not.
    int eduMask = classForm ? 0x30 : 0x27C0;
    return (member->m_nEduRole & eduMask) != 0 || (member->m_nRole & (2 | 4)) != 0;
}
