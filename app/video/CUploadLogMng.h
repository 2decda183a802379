#pragma once

#include "runtime/CThreadObject.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

class CUploadLogBase;
class CVQHttpClient;
class vqHttpResponse;
class vqJson;

// Keeps watch-progress records until the server took them. Records wait in a JSON file (an object per kind,
// in it one merged record per video and user, its failed sends under "retry"); the manager's thread does
// every file access, and every 180 seconds while a user is signed in sends that user's records. Sends go
// out on the UI thread. A record being sent is kept apart in the file's "sending" object, so that no flush
// sends it again and a crash loses nothing; an answer that refuses it puts it back once with "retry"
// raised, and the tenth refusal drops it. A send the server never answered does not count as a try.
class CUploadLogMng : public CThreadObject {
public:
    static constexpr int64_t kFlushSeconds = 180;

    // path: the file; apiClient: the API server's request client (UI thread); clock: seconds.
    CUploadLogMng(std::string path, std::function<CVQHttpClient*()> apiClient,
                  std::function<int64_t()> clock);
    ~CUploadLogMng() override;

    // UI thread. Takes over the caller's reference; a record with sendNow goes out at once, merged with
    // its stored twin (while a send of its twin is out, as soon as that one is answered), others wait in
    // the file.
    void Queue(CUploadLogBase* record);
    // UI thread: whose records flushes send (0: nobody is signed in and nothing is flushed).
    void SetSignedInUser(int userId);
    // Any thread: the manager looks at its queue and the clock now rather than within a second.
    void Wake() { WakeThread(); }

    void Run() override;
    bool OnEvent(int id, void* p1, void* p2) override;

private:
    enum class Step { Store, SendNow, Accepted, Refused, Unanswered };
    struct Op {
        Step step;
        CUploadLogBase* record;  // the op's reference
    };

    void Push(Step step, CUploadLogBase* record);
    void OnSendReply(int status, vqHttpResponse* response, void* userData);
    // The manager's thread.
    void Handle(const Op& op, vqJson& file);
    // Merged with the stored record of its key, if any.
    void Store(CUploadLogBase* record, vqJson& file);
    void Flush(vqJson& file);
    // The stored record of the key goes out now.
    void SendStored(int kind, const std::string& key, vqJson& file);
    // Sends never answered before the program ended are waiting again.
    void RecoverSending(vqJson& file);
    void PostSend(CUploadLogBase* record);
    std::unique_ptr<vqJson> Load();
    void Save(vqJson& file);

    const std::string m_strPath;
    std::function<CVQHttpClient*()> m_apiClient;
    std::function<int64_t()> m_clock;
    std::deque<Op> m_queue;                   // guarded by the thread object's lock
    std::vector<CUploadLogBase*> m_inFlight;  // UI thread; each held until its answer
    std::atomic<int> m_nSignedInUser{0};
    bool m_bFlushed = false;  // the manager's thread
    // The manager's thread: "kind/key" of records that wait in the file for a send of theirs to be answered.
    std::set<std::string> m_sendWhenAnswered;
    int64_t m_nLastFlush = 0;
};
