#pragma once

#include "features/chat/core/vqIMItemBaseObject.h"
#include "features/chat/core/vqIMListenerSlot.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class vqImClientObject;
struct vqImLogin;
class vqImLocalStorage;
class vqIMCmdInfo;
class vqIMSessionList;
class vqJson;

// The chat of the signed-in user as one object: it owns the IM client, the chat store and the session
// list, and turns what the server sends into session and record changes. It steps the client on the UI
// thread when the client's socket has something (the socket wakes the run loop) and once a second for its
// clock (pings, the watchdog, the reconnect delay), so a signed-in client at rest keeps no frame coming;
// each step ends by committing what it wrote, and a write made outside a step is committed at the start
// of the next frame. The application makes it when a session opens and stops it when the session ends.
class vqImServiceObject : public vqIMItemBaseObject {
public:
    static constexpr float kStepSeconds = 1.0f;
    // A message-list request or a sent message without an answer for this long closes the link.
    static constexpr int64_t kReplyTimeoutSeconds = 20;
    // Of one session-list reply; the rest is logged.
    static constexpr size_t kMaxReplySessions = 10000;
    // What the listener hears of a session: made because the server announced it, history cleared,
    // unread count recounted.
    enum ListenerCode { kSessionCreated = 0, kHistoryCleared = 1, kUnreadRecounted = 2 };
    using Listener = vqIMListenerSlot<vqIMSessionItemInfo*>;

    vqImServiceObject();

    ~vqImServiceObject() override;

    // The store file and SQLite VFS to use instead of the signed-in user's (tests, the crash driver).
    void setStorePath(std::string path, const char* vfs = nullptr);
    // Instead of the application's signed-in user: whose chat it is and how the client logs in (tests,
    // the crash driver). Set before start.
    void setUser(int userId, std::function<bool(vqImLogin*)> loginSource);
    void setClientClock(std::function<int64_t()> seconds) { m_clientClock = std::move(seconds); }
    int userId() const { return m_nUserId; }
    // Opens the store and loads the sessions, then makes the client, listens to it and schedules its
    // steps; false (and no client) when the store cannot be opened.
    bool start(const std::string& host, int port);
    // Unschedules the steps and lets the client, sessions, store and listener go; the file is complete.
    void stop();
    void step(float dt);

    vqImClientObject* client() const { return m_client; }
    vqIMSessionList* sessionList() const { return m_sessionList; }
    vqImLocalStorage* getLocalStorage() override { return m_storage; }

    // The group session of a zone, the one-to-one session of two users ("a-b", smaller first); made when
    // missing; null without a session list.
    vqIMSessionItemInfo* getZoneSession(int zoneId);
    vqIMSessionItemInfo* getUserSession(int userA, int userB);
    bool sendMessage(int zoneId, int fromId, int toId, vqJson* body, bool queue);
    // Parentless records from the store's rows appended to out (retained); the store's result.
    bool searchRecords(const char* sessionId, int chatType, const char* text,
                       std::vector<class vqIMRecordItemInfo*>* out);
    void requestSessionList();
    int unreadCount() const;

    vqImServiceObject* getService() override { return this; }
    // Hands the command to the client; false without one or when it refused.
    bool sendCmd(vqIMCmdInfo* cmd) override;
    Listener& listener() { return m_listener; }
    void notifyListener(vqIMSessionItemInfo* session, int code) { m_listener.notify(session, code); }

    // Each record made or received takes the next local order number; each message-list request the
    // next request number. Both start at the service's start time in seconds.
    uint32_t nextSequenceId() { return ++m_nSequence; }
    uint32_t nextRequestId() { return ++m_nRequest; }
    // Whether the current link has had its session list (sessions made later catch up at once).
    bool hasSessionList() const { return m_bSessionListIn; }
    void setSessionListArrived(bool arrived) { m_bSessionListIn = arrived; }
    // A message of a session list that the application takes as its own notice: not a chat record.
    using NoticeClaim = std::function<bool(vqJson* message)>;
    void setNoticeClaim(NoticeClaim claim) { m_noticeClaim = std::move(claim); }
    bool offerNotice(vqJson* message) { return m_noticeClaim && m_noticeClaim(message); }
    // The user manages the zone's group chat (owner, administrator or a teacher's edu role).
    virtual bool managesZone(int zoneId, int userId);

protected:
    // What the client hands over: replies, pushes, the link's login and close.
    void onImCmd(vqIMCmdInfo* cmd);

private:
    void onReply(vqIMCmdInfo* cmd, vqJson* reply);
    void onSessionList(vqJson* reply);
    vqIMSessionItemInfo* replySession(vqJson* reply);
    bool openStore();
    void adoptUnacknowledged();
    void releaseParts();
    void commitSoon();
    void closeStalledLink();

    vqImClientObject* m_client = nullptr;
    vqImLocalStorage* m_storage = nullptr;
    vqIMSessionList* m_sessionList = nullptr;
    std::string m_storePath;
    int m_nUserId = 0;
    std::function<bool(vqImLogin*)> m_loginSource;
    std::function<int64_t()> m_clientClock;
    const char* m_storeVfs = nullptr;
    bool m_bCommitPosted = false;
    Listener m_listener;
    uint32_t m_nSequence;
    uint32_t m_nRequest;
    bool m_bSessionListIn = false;
    NoticeClaim m_noticeClaim;
    // Held while started: a wake posted from the socket's thread finds the service through it, or nothing.
    std::shared_ptr<vqImServiceObject*> m_self;
};
