/*
 * Fetches stored revisions from the highest number downwards. Start opens up to kInFlight
 * requests, and each reply keeps its revision if it parses as a record, then asks for the next
 * lower one. When pending falls to zero with nothing left to ask, Finish hands over the list and
 * drops the loader's hold on itself. Replies may arrive inside the asking call, so the counters
 * must be right before a request goes out.
 */
#include "features/teaching_resources/older/history/vqRscRevisionLoader.h"

#include "features/teaching_resources/older/history/CRscHistroyInfo.h"
#include "runtime/vqApiServerServices.h"

#include <algorithm>
#include <cstdint>
#include <utility>

vqRscRevisionLoader* vqRscRevisionLoader::create(int templateId, int revisionCount, Done done) {
    auto* loader = new vqRscRevisionLoader(templateId, revisionCount, std::move(done));
    loader->autorelease();
    return loader;
}

// Revisions count from 0: a count of 250 reads 249 down to 50. A count of 0 sets next to -1 below
// lowest 0, so nothing is asked.
vqRscRevisionLoader::vqRscRevisionLoader(int id, int revisionCount, Done whenDone)
    : templateId(id),
      next(revisionCount - 1),
      lowest(std::max(0, revisionCount - kMaxRevisions)),
      done(std::move(whenDone)) {}

vqRscRevisionLoader::~vqRscRevisionLoader() {
    for (auto& [revision, info] : arrived)
        info->release();
}

void vqRscRevisionLoader::Start() {
    if (started)
        return;
    started = true;
    retain();
    // Replies may come at once, inside the asking: the loop keeps the loader until it is through.
    retain();
    for (int i = 0; i < kInFlight && !finished; ++i)
        AskNext();
    if (pending == 0 && !finished)
        Finish();
    release();
}

void vqRscRevisionLoader::AskNext() {
    while (next >= lowest && !finished) {
        const int revision = next--;
        const std::string key = CRscHistroyInfo::KeyOf(templateId, revision);
        // Counted before the call because OnValue, which counts down again, may run inside it. A
        // refused request gives its count back and the loop tries the next lower revision.
        ++pending;
        if (GetApiServerServices().GetAppServerValue(
                kAppId, key.c_str(), this,
                static_cast<vqApiServerServices::SEL_ServerValue>(&vqRscRevisionLoader::OnValue),
                reinterpret_cast<void*>(static_cast<intptr_t>(revision))))
            return;
        --pending;
    }
}

void vqRscRevisionLoader::OnValue(int result, void* userData, const char* text) {
    const int revision = static_cast<int>(reinterpret_cast<intptr_t>(userData));
    --pending;
    if (result == 0 && text && arrived.count(revision) == 0) {
        CRscHistroyInfo* info = CRscHistroyInfo::create(revision, text);
        if (info->ReadVersion()) {
            info->retain();
            arrived[revision] = info;
        }
    }
    // Refill the freed slot before testing pending, or the list would be finished while revisions
    // remain to be asked for.
    AskNext();
    if (pending == 0 && !finished)
        Finish();
}

void vqRscRevisionLoader::Finish() {
    finished = true;
    std::vector<CRscHistroyInfo*> revisions;
    // The map sorts by ascending revision, so walking it backwards puts the highest first. The
    // pointers are borrowed from the loader: a receiver that keeps one must retain it.
    for (auto it = arrived.rbegin(); it != arrived.rend(); ++it)
        revisions.push_back(it->second);
    if (done)
        done(revisions);
    // This gives up Start's first retain and may delete the loader, so no member may be touched
    // after it.
    release();
}
