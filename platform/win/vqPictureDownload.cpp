#include "platform/win/vqPictureDownload.h"

#include "runtime/CDownloadTask.h"

vqPictureDownload* vqPictureDownload::Start(const std::string& reference, Done done) {
    CDownloadTask* task = CDownloadTask::create();
    if (reference.empty() || !task || !task->Init(reference.c_str()))
        return nullptr;
    auto* download = new vqPictureDownload();
    download->autorelease();
    download->m_done = std::move(done);
    download->m_pTask = task;
    task->retain();
    task->SetHandler(download, event_selector(vqPictureDownload::OnTask), nullptr);
    // A file already in the cache is reported done at once.
    task->Start();
    if (download->m_pTask && download->m_pTask->GetState() == CBackgroundTask::kFailed)
        return nullptr;
    return download;
}

vqPictureDownload::~vqPictureDownload() {
    Cancel();
}

void vqPictureDownload::Cancel() {
    m_done = nullptr;
    CDownloadTask* task = m_pTask;
    if (!task)
        return;
    m_pTask = nullptr;
    task->ClearHandler();
    task->Cancel();
    task->release();
}

bool vqPictureDownload::OnTask(int state, void*, void* task, void*) {
    if (task != m_pTask || state != CBackgroundTask::kDone)
        return true;
    const std::string path = m_pTask->GetLocalPath();
    // The listener may drop this download while the task still fires: both live to the frame's end.
    retain();
    autorelease();
    m_pTask->retain();
    m_pTask->autorelease();
    const Done done = m_done;
    if (done && !path.empty())
        done(path);
    return true;
}
