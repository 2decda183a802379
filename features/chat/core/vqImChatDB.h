#pragma once

#include "base/vqAppDataBase.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class vqJson;

using vqJsonRows = std::vector<std::unique_ptr<vqJson>>;

// The signed-in user's chat sessions and records in db/chat<uid>.db of the user's share folder. It works
// on the file itself, in WAL mode: the writes of a frame are one transaction, committed by flush at the end
// of the service's update, so a crash loses no frame that has ended and never leaves half a frame. A
// commit the disk refuses keeps the frame's changes and writes them with the next frame's. A file that
// cannot be read or fails its check is kept aside and a fresh store made: the server has the history.
class vqImChatDB : public vqAppDataBase {
public:
    // vfs names a registered SQLite VFS (tests); null for the default one.
    explicit vqImChatDB(std::string path, const char* vfs = nullptr);
    ~vqImChatDB() override;

    // "<user share folder>db/chat<uid>.db".
    static std::string pathFor(const std::string& userShareDir, unsigned uid);

    bool open();
    // Commits what the frame wrote; force does the same (kept for the callers that close).
    void flush(bool force);
    void close() override;

    // True when the change is made, or kept for the next commit after the disk refused this one.
    bool storeRecord(vqJson* record);
    // Looks up by server id within the session; id 0 (a record the server has not accepted) is no id.
    bool getRecord(const char* sessionId, int64_t id, vqJson* out);
    bool getRecordByCbId(const char* cbId, vqJson* out);
    // Newest first, at most count rows; with beforeTime only rows at most that time.
    bool getRecordPage(const char* sessionId, int count, int64_t beforeTime, vqJsonRows* out);
    // The newest 100 rows matching every given condition (text taken literally); false without any.
    bool searchRecords(const char* sessionId, int chatType, const char* text, vqJsonRows* out);
    // Records later than time, leaving out those sent by exceptFrom (0: none left out).
    // Records of one status sent by one user, in every session (what a crash left unacknowledged).
    bool getRecordsOfStatus(int status, int fromId, vqJsonRows* out);
    int countRecordsAfter(const char* sessionId, int64_t time, int exceptFrom = 0);
    bool deleteRecord(const char* sessionId, int64_t id);
    bool deleteRecordByCbId(const char* cbId);
    // Newest "last_ts" first.
    bool loadSessions(vqJsonRows* out);
    bool saveSession(vqJson* session);
    bool saveSessionBatched(vqJson* session);

    // Where a long catch-up of a session stopped ({"session_id", "round_newest", "round_oldest", "floor",
    // "fresh"}), kept until it ends, so that a restart goes on below what it stored.
    bool saveSyncResume(vqJson* resume);
    bool loadSyncResume(const char* sessionId, vqJson* out);
    bool clearSyncResume(const char* sessionId);

    const std::string& path() const { return m_path; }
    // Where an unreadable file was moved at the last open; empty when none was.
    const std::string& asidePath() const { return m_asidePath; }
    bool hasPendingWrites() const;
    // Called once, at the first commit the disk refuses.
    void setWriteFailureHandler(std::function<void()> handler) { m_onWriteFailure = std::move(handler); }

private:
    struct Statements;
    struct PendingWrite;

    bool openFile();
    bool keepAside();
    bool write(PendingWrite change);
    bool apply(const PendingWrite& change);
    bool beginFrame();
    void reportWriteFailure(const char* what);
    bool readRows(vqDbStatement* statement, bool withErrorCode, vqJsonRows* out);

    std::string m_path;
    const char* m_vfs;
    std::string m_asidePath;
    std::unique_ptr<Statements> m_statements;
    // The changes of the open transaction, replayed when SQLite rolled it back after a refused write.
    std::vector<PendingWrite> m_pending;
    bool m_replay = false;
    bool m_failureReported = false;
    std::function<void()> m_onWriteFailure;
};
