#pragma once

#include "engine/core/CCObject.h"
#include "runtime/vqNameServices.h"

#include <functional>
#include <set>
#include <vector>

class CFetchIDInfo;
class CVQHttpClient;
class vqHttpResponse;
class vqJson;
class vqListNameWatch;

// The name requests of users and of groups, served in batches: every 0.1 seconds while requests wait, up
// to 200 of the latest are posted in one request (each id once) and every request of the batch is answered,
// 200 when the reply named its id, else 400. UI thread only.
class vqNameFetcher : public cocos2d::CCObject {
public:
    static constexpr int kBatchSize = 200;
    static constexpr float kStepSeconds = 0.1f;

    struct Host {
        std::function<CVQHttpClient*()> apiClient;
        // Stores a user or group object of a reply; true when it was stored.
        std::function<bool(vqJson* record, bool isGroup)> store;
        // Called for every stored user object: its "uid".
        std::function<void(int userId)> onUserStored;
    };

    explicit vqNameFetcher(Host host);
    ~vqNameFetcher() override;
    // Stops the steps (the scheduler holds the fetcher while one runs) and drops the requests on the wire;
    // the owner calls it before letting the fetcher go.
    void Stop();
    vqNameFetcher(const vqNameFetcher&) = delete;
    vqNameFetcher& operator=(const vqNameFetcher&) = delete;

    // Nothing for id 0.
    void FetchIdInfo(int id, bool isGroup, cocos2d::CCObject* target, SEL_vqNameFetched callback,
                     cocos2d::CCObject* userData);
    // A request of an id of a list; the watch hears its answer.
    void FetchForList(int id, bool isGroup, vqListNameWatch* watch);

    void FetchUserNamesStep(float dt);
    void FetchGroupNamesStep(float dt);
    void OnUserNamesReply(int status, vqHttpResponse* response, void* userData);
    void OnGroupNamesReply(int status, vqHttpResponse* response, void* userData);

private:
    struct Batch;
    void Queue(CFetchIDInfo* request, bool isGroup);
    void Step(bool isGroup);
    void OnReply(int status, vqHttpResponse* response, Batch* batch);
    void Finish(Batch* batch);

    Host m_host;
    std::vector<CFetchIDInfo*> m_users;   // retained
    std::vector<CFetchIDInfo*> m_groups;  // retained
    std::set<Batch*> m_batches;
};
