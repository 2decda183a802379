/*
 * Runs a group of downloads and merges their results into one callback. Start creates and lists
 * the tasks, OnTaskEvent takes each out as it ends, and the emptied list triggers Answer. Start
 * first cancels whatever is still pending.
 */
#include "runtime/vqDownloadBatch.h"

#include "runtime/CDownloadTask.h"

#include <algorithm>

vqDownloadBatch* vqDownloadBatch::create() {
    auto* batch = new vqDownloadBatch();
    batch->autorelease();
    return batch;
}

vqDownloadBatch::~vqDownloadBatch() {
    Cancel();
}

void vqDownloadBatch::Start(const std::vector<std::string>& references, Done done) {
    Cancel();
    m_bAllFetched = true;
    // Holds the answer back during the loop: a first file that reports at once empties the list
    // before the second is added.
    m_bStarting = true;
    for (const std::string& reference : references) {
        CDownloadTask* task = CDownloadTask::create();
        if (!task || !task->Init(reference.c_str())) {
            m_bAllFetched = false;
            continue;
        }
        task->retain();
        m_tasks.push_back(task);
        task->SetHandler(this, event_selector(vqDownloadBatch::OnTaskEvent), nullptr);
        // A file already here reports at once; one that cannot start reports its failure.
        if (!task->Start() && std::find(m_tasks.begin(), m_tasks.end(), task) != m_tasks.end()) {
            // A task still listed was not handled by OnTaskEvent during its Start, so its failure
            // is counted here.
            m_bAllFetched = false;
            Forget(task);
        }
    }
    m_bStarting = false;
    m_done = std::move(done);
    // An empty reference list also ends here and answers true.
    if (m_tasks.empty())
        Answer();
}

void vqDownloadBatch::Answer() {
    // Moved out before the call, so that done can call Start again without its new callback being
    // overwritten.
    Done done = std::move(m_done);
    m_done = nullptr;
    if (done)
        done(m_bAllFetched);
}

void vqDownloadBatch::Cancel() {
    m_done = nullptr;
    while (!m_tasks.empty())
        Forget(m_tasks.back());
}

// The task may still be reporting: it goes once the frame is over.
void vqDownloadBatch::Forget(CDownloadTask* task) {
    auto at = std::find(m_tasks.begin(), m_tasks.end(), task);
    if (at == m_tasks.end())
        return;
    m_tasks.erase(at);
    task->ClearHandler();
    task->Cancel();
    // Gives up the reference retained in Start.
    task->autorelease();
}

bool vqDownloadBatch::OnTaskEvent(int state, void*, void* p2, void*) {
    // Any other state leaves the task pending.
    if (state != CBackgroundTask::kDone && state != CBackgroundTask::kFailed &&
        state != CBackgroundTask::kNotAvailableYet)
        return false;
    auto* task = static_cast<CDownloadTask*>(p2);
    if (std::find(m_tasks.begin(), m_tasks.end(), task) == m_tasks.end())
        return false;
    m_bAllFetched = m_bAllFetched && state == CBackgroundTask::kDone;
    Forget(task);
    if (m_tasks.empty() && !m_bStarting)
        Answer();
    return true;
}
