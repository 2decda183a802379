#include "app/names/vqNameFetcher.h"

#include "app/names/CFetchIDInfo.h"
#include "base/vqHttpParams.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScheduler.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqReplyChecks.h"

#include <algorithm>
#include <string>

// The requests of one posted id list.
struct vqNameFetcher::Batch {
    bool isGroup = false;
    std::vector<CFetchIDInfo*> requests;  // retained
};

namespace {

cocos2d::CCScheduler* scheduler() {
    return cocos2d::CCDirector::sharedDirector()->getScheduler();
}

cocos2d::SEL_SCHEDULE stepOf(bool isGroup) {
    return isGroup ? schedule_selector(vqNameFetcher::FetchGroupNamesStep)
                   : schedule_selector(vqNameFetcher::FetchUserNamesStep);
}

// The distinct ids of the batch in batch order, joined with '_'.
std::string joinIds(const std::vector<CFetchIDInfo*>& requests) {
    std::string text;
    std::vector<int> seen;
    for (CFetchIDInfo* request : requests) {
        if (std::find(seen.begin(), seen.end(), request->id()) != seen.end())
            continue;
        seen.push_back(request->id());
        if (!text.empty())
            text += '_';
        text += std::to_string(request->id());
    }
    return text;
}

}  // namespace

vqNameFetcher::vqNameFetcher(Host host) : m_host(std::move(host)) {}

void vqNameFetcher::Stop() {
    scheduler()->unscheduleAllForTarget(this);
    if (CVQHttpClient* client = m_host.apiClient ? m_host.apiClient() : nullptr)
        client->CancelRequestsOf(this);
}

vqNameFetcher::~vqNameFetcher() {
    for (Batch* batch : m_batches) {
        for (CFetchIDInfo* request : batch->requests)
            request->release();
        delete batch;
    }
    for (CFetchIDInfo* request : m_users)
        request->release();
    for (CFetchIDInfo* request : m_groups)
        request->release();
}

void vqNameFetcher::FetchIdInfo(int id, bool isGroup, cocos2d::CCObject* target, SEL_vqNameFetched callback,
                                cocos2d::CCObject* userData) {
    if (id != 0)
        Queue(new CFetchIDInfo(id, target, callback, userData), isGroup);
}

void vqNameFetcher::FetchForList(int id, bool isGroup, vqListNameWatch* watch) {
    Queue(new CFetchIDInfo(id, watch), isGroup);
}

void vqNameFetcher::Queue(CFetchIDInfo* request, bool isGroup) {
    (isGroup ? m_groups : m_users).push_back(request);
    if (!scheduler()->isScheduled(stepOf(isGroup), this))
        scheduler()->scheduleSelector(stepOf(isGroup), this, kStepSeconds, false);
}

void vqNameFetcher::FetchUserNamesStep(float) {
    Step(false);
}

void vqNameFetcher::FetchGroupNamesStep(float) {
    Step(true);
}

void vqNameFetcher::Step(bool isGroup) {
    std::vector<CFetchIDInfo*>& queue = isGroup ? m_groups : m_users;
    if (queue.empty()) {
        scheduler()->unscheduleSelector(stepOf(isGroup), this);
        return;
    }
    // The latest requests are served first.
    const size_t first = queue.size() > kBatchSize ? queue.size() - kBatchSize : 0;
    auto* batch = new Batch{isGroup, {queue.begin() + static_cast<std::ptrdiff_t>(first), queue.end()}};
    queue.resize(first);
    m_batches.insert(batch);
    vqHttpParams form;
    form.add(isGroup ? "zone_id" : "uid_post", joinIds(batch->requests).c_str());
    CVQHttpClient* client = m_host.apiClient ? m_host.apiClient() : nullptr;
    const bool sent =
        client && client->PostForm(isGroup ? "/rest/zone/info.ashx" : "/rest/userinfo/simple/1", this,
                                   isGroup ? httpresponse_selector(vqNameFetcher::OnGroupNamesReply)
                                           : httpresponse_selector(vqNameFetcher::OnUserNamesReply),
                                   batch, true, &form);
    // A batch that cannot go out is answered at once, so a list waiting for its names still ends.
    if (!sent)
        Finish(batch);
}

void vqNameFetcher::OnUserNamesReply(int status, vqHttpResponse* response, void* userData) {
    OnReply(status, response, static_cast<Batch*>(userData));
}

void vqNameFetcher::OnGroupNamesReply(int status, vqHttpResponse* response, void* userData) {
    OnReply(status, response, static_cast<Batch*>(userData));
}

void vqNameFetcher::OnReply(int status, vqHttpResponse* response, Batch* batch) {
    vqJson* reply = status == 200 && response ? response->getJson() : nullptr;
    std::vector<vqJsonNode*>* records =
        reply && NormalizeReplyResult(reply) == 0 ? reply->getArray(batch->isGroup ? "data" : "uig") : nullptr;
    const char* idKey = batch->isGroup ? "zone_id" : "uid";
    for (vqJsonNode* node : records ? *records : std::vector<vqJsonNode*>()) {
        vqJson* record = node && node->kind == vqJsonNode::kObject ? node->getObject() : nullptr;
        if (!record)
            continue;
        const int id = record->getInt(idKey, 0);
        if (m_host.store(record, batch->isGroup) && !batch->isGroup && m_host.onUserStored)
            m_host.onUserStored(id);
        std::vector<CFetchIDInfo*>& waiting = batch->requests;
        for (auto it = waiting.begin(); it != waiting.end();) {
            if ((*it)->id() != id) {
                ++it;
                continue;
            }
            (*it)->Answer(200);
            (*it)->release();
            it = waiting.erase(it);
        }
    }
    Finish(batch);
}

void vqNameFetcher::Finish(Batch* batch) {
    m_batches.erase(batch);
    for (CFetchIDInfo* request : batch->requests) {
        request->Answer(400);
        request->release();
    }
    delete batch;
}
