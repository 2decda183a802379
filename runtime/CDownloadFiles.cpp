/*
 * Downloads a batch of files through a limited number of slots. AddFile prepares tasks in the
 * pending list, StartPending moves them to running while slots are free, and each ended task comes
 * back through OnTaskEvent to TaskEnded, which refills the slot and fires progress or the end of
 * the batch. A task's single reference moves with it from list to list. A failed file counts as
 * finished unless a listener handles the failure.
 */
#include "runtime/CDownloadFiles.h"

#include "base/vqEncoding.h"
#include "runtime/CDownloadDocs.h"
#include "runtime/CDownloadTask.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqApiServerServices.h"

#include <strings.h>

#include <algorithm>
#include <new>

CDownloadFiles* CDownloadFiles::create() {
    auto* batch = new (std::nothrow) CDownloadFiles();
    if (batch)
        batch->autorelease();
    return batch;
}

CDownloadFiles::~CDownloadFiles() {
    for (std::vector<CDownloadTask*>* tasks : {&m_pending, &m_running}) {
        for (CDownloadTask* task : *tasks) {
            task->Cancel();
            // The handler points at this batch, which is about to go, while another owner may keep
            // the task alive.
            task->ClearHandler();
            task->release();
        }
        tasks->clear();
    }
    GetApiServerServices().CancelRequestsOf(this);
}

// A name from outside is kept to one entry of the folder; one that reduces to nothing is refused.
bool CDownloadFiles::AddFile(const char* url, const char* name) {
    std::string base = name && *name ? CDownloadDocs::SafeName(name) : std::string();
    // Only a given name can be refused, ".." for example. A null or empty one is accepted and no
    // name is set on the task.
    if (name && *name && base.empty())
        return false;
    std::string text = url ? url : "";
    // A repeated URL answers true but keeps the first entry, with the first name.
    for (CDownloadTask* task : m_pending) {
        if (strcasecmp(task->GetUrl().c_str(), text.c_str()) == 0)
            return true;
    }
    auto* task = new CDownloadTask();
    if (!task->Init(text.c_str())) {
        task->release();
        return false;
    }
    task->SetFolder(m_strFolder);
    if (!base.empty())
        task->SetResourceText(base);
    task->SetHandler(this, event_selector(CDownloadFiles::OnTaskEvent), task);
    m_pending.push_back(task);
    return true;
}

bool CDownloadFiles::AddFileUtf8Name(const char* url, const char* utf8Name) {
    std::string name = vq_utf8_to_ansi(utf8Name ? utf8Name : "");
    return AddFile(url, name.c_str());
}

bool CDownloadFiles::SetFolder(const char* folder) {
    m_strFolder = folder ? folder : "";
    // Waiting tasks follow the change; running ones keep the folder they started with.
    for (CDownloadTask* task : m_pending)
        task->SetFolder(m_strFolder);
    return true;
}

bool CDownloadFiles::Start() {
    GetPlatformInterface().SetBusy();
    Fire(kStarted, nullptr, nullptr);
    m_nFinished = 0;
    StartPending();
    return true;
}

// Tasks that end while others are being started (their file is already there) do not start more.
void CDownloadFiles::StartPending() {
    if (m_bStarting)
        return;
    m_bStarting = true;
    // Both sizes are read again on each turn, so a task that ends inside its own Start frees a
    // slot that this same loop fills.
    while (!m_pending.empty() && static_cast<int>(m_running.size()) < kMaxRunning) {
        CDownloadTask* task = m_pending.front();
        m_pending.erase(m_pending.begin());
        // Listed before it starts, because TaskEnded ignores a task it does not find in running.
        m_running.push_back(task);
        task->Start();
    }
    m_bStarting = false;
}

bool CDownloadFiles::Clear() {
    for (CDownloadTask* task : m_running)
        task->Cancel();
    // The pool lets go of them: a task may be inside its own event right now.
    for (std::vector<CDownloadTask*>* tasks : {&m_pending, &m_running}) {
        for (CDownloadTask* task : *tasks) {
            task->ClearHandler();
            task->autorelease();
        }
        tasks->clear();
    }
    GetPlatformInterface().ClearBusy();
    return true;
}

bool CDownloadFiles::OnTaskEvent(int id, void* /*p1*/, void* /*p2*/, void* userData) {
    auto* task = static_cast<CDownloadTask*>(userData);
    // A true answer from Fire means that a listener took the failure, and the batch is dropped.
    // Otherwise the failed task goes on to TaskEnded like a finished one.
    if (id == CBackgroundTask::kFailed && Fire(kTaskFailed, task, nullptr)) {
        Clear();
        return true;
    }
    if (id == CBackgroundTask::kDone || id == CBackgroundTask::kFailed)
        TaskEnded(task);
    return true;
}

void CDownloadFiles::TaskEnded(CDownloadTask* task) {
    auto found = std::find(m_running.begin(), m_running.end(), task);
    // A task that Clear has already taken out, or that was counted before, is not counted again.
    if (found == m_running.end())
        return;
    ++m_nFinished;
    m_running.erase(found);
    task->ClearHandler();
    task->autorelease();
    StartPending();
    int left = static_cast<int>(m_pending.size() + m_running.size());
    if (left > 0) {
        // The percentage counts files, not bytes, and rounds down: 3 finished with 1 left gives
        // 300 / 4 = 75.
        Fire(kProgress,
             reinterpret_cast<void*>(static_cast<intptr_t>(m_nFinished * 100 / (m_nFinished + left))),
             nullptr);
        return;
    }
    // Cleared first: a listener may start the batch again or let go of it.
    retain();
    Clear();
    Fire(kAllDone, nullptr, nullptr);
    release();
}
