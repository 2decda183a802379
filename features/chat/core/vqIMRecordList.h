#pragma once

#include "features/chat/core/vqIMItemBaseObject.h"
#include "features/chat/core/vqIMRecordArrays.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

class vqIMRecordItemInfo;
class vqIMSendItemInfo;
class vqJson;
class vqQueryRecordInfo;

// The records of one session in memory, kept in step with the store and the server: pages records in from
// the store, fetches what is missing ("Chat.GetSessionMsgList": full, update and need-more rounds),
// composes and sends records in compose order, matches acknowledgements, applies withdraws, and tells
// the session's listener what changed.
class vqIMRecordList : public vqIMItemBaseObject {
public:
    // What the session's listener hears.
    enum ListenerCode { kAdded = 0, kRemoved = 1, kChanged = 2, kPage = 3, kReload = 4, kUnreadWindow = 5 };
    enum SyncKind { kFull = 0, kUpdate = 1, kNeedMore = 2 };
    static constexpr int kServerPage = 20;
    // A catch-up (full and update rounds) asks for pages of the largest size the platform gives; fewer than
    // kServerPage records still mean the end.
    static constexpr int kCatchUpPage = 100;
    // A full round stores what it has and goes on from its oldest record past this many.
    static constexpr size_t kFullRoundRecords = 500;
    static constexpr int kStorePage = 100;
    static constexpr size_t kMaxReplyMessages = 1000;
    static constexpr int64_t kSyncTimeoutSeconds = 20;

    explicit vqIMRecordList(vqIMItemBaseObject* session);
    ~vqIMRecordList() override;

    // Composing and commands.
    vqIMRecordItemInfo* compose(int zoneId, int fromId, int toId, vqJson* body, bool queue);
    bool deleteRecords(const std::vector<std::string>& cbIds);
    bool cancelRecord(const std::string& cbId);
    bool banUsers(const std::vector<int>& userIds, int duration);
    void applyCommand(vqJson* view);
    void onSpeakAck(vqJson* ack);

    // Look-ups and the records in memory.
    vqIMRecordItemInfo* findByCbId(const std::string& cbId) const;
    vqIMRecordItemInfo* findById(int64_t id) const;
    // From memory, else a parentless record made from the store's row.
    vqIMRecordItemInfo* getRecordById(int64_t id);
    bool addRecord(vqJson* json);
    void removeRecord(vqIMRecordItemInfo* record);
    void rekey(vqIMRecordItemInfo* record, int64_t ts, int64_t id, int status);
    const std::vector<vqIMRecordItemInfo*>& records() const { return m_records.byTime(); }

    // Queries; false while another one waits.
    bool queryLatest();
    bool queryPage(int64_t time, const std::string& cbId, int direction);

    // Sending.
    void queueSend(vqIMRecordItemInfo* record);
    void runSendQueue();
    size_t queuedCount() const { return m_sendQueue.size(); }
    // Takes a record of this user's that was sent and never acknowledged before the last run.
    void adoptUnacknowledged(vqJson* row);

    // Synchronisation.
    void startSyncRecordList();
    void startUpdateRecordList();
    void startQueryNeedMore();
    void onSyncRecordListcallback(vqJson* reply);
    void checkSync();
    void reset();
    bool isSyncing() const { return m_bSyncing; }
    // A request or a sent record left without an answer for longer than the reply time-out (a long
    // synchronisation is timed from its last request, not from its start).
    bool isStalled(int64_t nowSeconds, int64_t timeoutSeconds) const;

private:
    struct Fetched;

    vqIMSessionItemInfo* session();
    void notify(vqIMRecordItemInfo* record, int code);
    void notifyList(const std::vector<vqIMRecordItemInfo*>* records, int code);
    std::string sessionIdFor(int zoneId, int fromId, int toId) const;
    vqIMRecordItemInfo* composeCommand(const char* command, const std::string& p1);
    void forget(vqIMRecordItemInfo* record);
    vqIMSendItemInfo* queueEntry(const std::string& cbId) const;
    void dropQueueEntry(const std::string& cbId);
    // Sends one entry; false when the link refused it.
    bool sendEntry(vqIMSendItemInfo* entry, bool* drop);
    void sendWithdraw(int64_t id);

    bool withdrawAllowed(int sender, int32_t recordSender) const;
    void applyWithdraw(int64_t id, int sender);
    void applyPendingWithdraw(vqIMRecordItemInfo* record);
    bool isClaimedNotice(vqJson* element);

    void startSync(int kind, const char* name);
    void onSyncRecordList();
    void onSyncRecordListEnd(bool reachedEnd);
    void bufferReply(vqJson* reply, int* elements, int* added);
    bool isFullPage(int n);
    void dropBufferedBelow(int64_t id);
    void storeBuffered(bool announce);
    void storeFullRound();
    bool resumeFullSync();
    void saveResume();
    void emptyBuffer();
    void releaseSendHold();

    void runQuery(vqQueryRecordInfo* query);
    bool loadFromStore(int64_t time, int need);
    void deliverQuery(vqQueryRecordInfo* query);
    void dropQuery();

    vqIMRecordArrays m_records;
    // Records of the running synchronisation, in record order.
    vqIMRecordArrays m_syncBuffer;
    // Retained, in compose order.
    std::vector<vqIMSendItemInfo*> m_sendQueue;
    // When each entry went out (seconds), for the reply time-out.
    std::map<std::string, int64_t> m_sentAt;
    int64_t m_nOffset = 0;
    bool m_bSyncing = false;
    bool m_bSyncedOnce = false;
    int m_nSyncKind = kFull;
    bool m_bUpdatePending = false;
    int64_t m_nSyncStart = 0;
    vqQueryRecordInfo* m_pendingQuery = nullptr;
    // After a login the queue waits for this session's synchronisation, so what came back is not resent.
    bool m_bSendHeld = true;
    // Fetched in this synchronisation, notices included: they page and bookmark like records.
    int64_t m_nFetchedOldest = 0;
    int64_t m_nFetchedNewest = 0;
    // The newest and oldest records a capped full synchronisation stored in its earlier rounds.
    int64_t m_nRoundNewest = 0;
    int64_t m_nRoundOldest = 0;
    // The full synchronisation pages back until it meets this local_last_id of its start.
    int64_t m_nSyncFloor = 0;
    // The session held nothing when the full synchronisation began: each stored round moves its bookmarks,
    // so it shows in the chat list while the rest comes.
    bool m_bFreshCatchUp = false;
    // The largest page this synchronisation was given.
    int m_nLargestPage = 0;
    // When the request now out went (seconds); 0 without one.
    int64_t m_nRequestAt = 0;
    // Withdraws whose target has not arrived yet: target id -> sender.
    std::map<int64_t, int> m_pendingWithdraws;
    // Records withdrawn while in flight: withdrawn for good once their acknowledgement gives their id.
    std::set<std::string> m_withdrawOnAck;
    std::set<int64_t> m_noticesSeen;
};
