/*
 * Hands out one shared counter object per resource path and fills it from the server later. A
 * first request for a path creates a zeroed counter, queues the path and starts a timer; the timer
 * sends the queue, and the reply is written into the same objects. Callers can therefore keep a
 * pointer and watch updateTime for changes.
 */
#include "features/ebook/rsc/CRscCountMsg.h"

#include "base/vqClock.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScheduler.h"
#include "features/ebook/book/vqEbookApi.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqReplyChecks.h"

#include <algorithm>

using namespace cocos2d;

CRscCountInfo* CRscCountInfo::create() {
    auto* info = new CRscCountInfo();
    info->autorelease();
    return info;
}

bool CRscCountInfo::Init(const char* text) {
    path = text ? text : "";
    downloads = 0;
    favourites = 0;
    updateTime = vq_now_milliseconds();
    return true;
}

void CRscCountInfo::AddDownload() {
    downloads = std::max(0, downloads + 1);
    updateTime = vq_now_milliseconds();
}

// The result is clamped at zero: a change of -1 on a count of 0 leaves 0. The update time moves
// even when the clamp leaves the count as it was.
void CRscCountInfo::AddFavourite(int change) {
    favourites = std::max(0, favourites + change);
    updateTime = vq_now_milliseconds();
}

void CRscCountInfo::SetCounts(int newDownloads, int newFavourites) {
    if (newDownloads == downloads && newFavourites == favourites)
        return;
    downloads = newDownloads;
    favourites = newFavourites;
    updateTime = vq_now_milliseconds();
}

CRscCountMsg* CRscCountMsg::Get() {
    // Lives for the whole run, as the counters it hands out.
    static CRscCountMsg* store = new CRscCountMsg();
    return store;
}

CRscCountInfo* CRscCountMsg::FindCounter(const char* path) const {
    if (!path || !*path)
        return nullptr;
    auto found = m_byPath.find(path);
    return found == m_byPath.end() ? nullptr : found->second;
}

// The retain is the store's own hold on the autoreleased counter; m_byPath keeps a plain pointer
// that relies on it. The path is queued here once, because later calls return early with the known
// counter.
CRscCountInfo* CRscCountMsg::GetCounter(const char* path) {
    if (!path || !*path)
        return nullptr;
    if (CRscCountInfo* known = FindCounter(path))
        return known;
    CRscCountInfo* counter = CRscCountInfo::create();
    counter->Init(path);
    counter->retain();
    m_all.push_back(counter);
    m_byPath.emplace(counter->path, counter);
    m_pending.push_back(counter->path);
    CCScheduler* scheduler = CCDirector::sharedDirector()->getScheduler();
    // A timer already running is left alone, so further paths join its batch without pushing the
    // sending back.
    if (!scheduler->isScheduled(schedule_selector(CRscCountMsg::SendPending), this))
        scheduler->scheduleSelector(schedule_selector(CRscCountMsg::SendPending), this, kBatchDelay, 0,
                                    kBatchDelay, false);
    return counter;
}

void CRscCountMsg::SendPending(float) {
    // Unscheduling first lets a path that is queued later start a new timer.
    CCDirector::sharedDirector()->getScheduler()->unscheduleSelector(
        schedule_selector(CRscCountMsg::SendPending), this);
    if (m_pending.empty())
        return;
    vqJson body;
    std::vector<const char*> paths;
    // These pointers refer to the strings in m_pending, so the queue may be cleared only after the
    // body has been built and handed over.
    for (const std::string& path : m_pending)
        paths.push_back(path.c_str());
    body.addStringVector("res_list", &paths);
    // Asked once: a failed request leaves these counters as they are.
    if (CVQHttpClient* client = EbookApiClient())
        client->RequestJsonBody("/ebook/get_res_stats", this, httpresponse_selector(CRscCountMsg::OnStats),
                                nullptr, true, &body);
    m_pending.clear();
}

// Answers are matched by the path in each element, not by their order. A missing or negative
// number counts as 0, so a download value of -3 is stored as 0.
void CRscCountMsg::OnStats(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, false);
    std::vector<vqJsonNode*>* data = reply ? reply->getArray("data") : nullptr;
    if (!data)
        return;
    for (vqJsonNode* element : *data) {
        vqJson* stats = element->getObject();
        if (!stats)
            continue;
        const char* path = stats->getString("res", "");
        CRscCountInfo* counter = GetCounter(path);
        if (!counter)
            continue;
        counter->SetCounts(std::max(0, stats->getInt("download", 0)),
                           std::max(0, stats->getInt("favorite", 0)));
    }
}
