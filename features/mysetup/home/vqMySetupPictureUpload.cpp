/*
 * Moves one picture from memory or disk to the platform's store through a CUploadTask. The two
 * static helpers prepare the file, and Start then uploads the copy by its reference, replacing an
 * upload that still runs. m_pTask marks the current upload: onTaskEvent ignores events of other
 * tasks, and every end goes through Cancel.
 */
#include "features/mysetup/home/vqMySetupPictureUpload.h"

#include "app/public/vqUploadBatchRun.h"
#include "engine/core/CCImage.h"
#include "runtime/CUploadTask.h"
#include "runtime/vqAppFolderServices.h"
#include "runtime/vqDialogServices.h"

using namespace cocos2d;

vqMySetupPictureUpload* vqMySetupPictureUpload::create(int appId, Done done) {
    auto* upload = new vqMySetupPictureUpload();
    upload->m_nAppId = appId;
    upload->m_done = std::move(done);
    upload->autorelease();
    return upload;
}

vqMySetupPictureUpload::~vqMySetupPictureUpload() {
    Cancel();
}

std::string vqMySetupPictureUpload::SaveCropped(void* image) {
    auto* picture = static_cast<CCImage*>(image);
    const std::string path = GetAppFolderServices().MakeTempName(".jpg");
    // A null picture, an empty temporary name and a failed write all end in the empty string.
    return picture && !path.empty() && picture->saveToFile(path.c_str()) ? path : std::string();
}

// Other clients read the name: it names the copy in the client's store, never a local path.
std::string vqMySetupPictureUpload::CopyForUpload(const std::string& path) {
    std::string name;
    int size = 0;
    if (path.empty() || !GetAppFolderServices().DupFileToDownloadDir(path, &name, &size, "imfile", false))
        return std::string();
    return vqUploadBatchRun::CopiedFileReference(name);
}

bool vqMySetupPictureUpload::Start(const std::string& reference) {
    Cancel();
    CUploadTask* task = CUploadTask::create();
    if (!task || !task->Init(reference.c_str(), m_nAppId, 0, "", 1, 0, 0))
        return false;
    task->retain();
    m_pTask = task;
    // The handler is set before Start, because the task may report its end from inside that call.
    task->SetHandler(this, event_selector(vqMySetupPictureUpload::onTaskEvent), nullptr);
    // A start that fails may have reported it already, which dropped the task.
    if (!task->Start() && m_pTask == task) {
        Cancel();
        return false;
    }
    // If the task ended inside Start, onTaskEvent has cleared m_pTask, and a waiting box opened
    // now would have no event left to hide it.
    if (m_pTask == task)
        GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, ccc3(255, 255, 255), ccc3(0, 0, 0));
    return true;
}

bool vqMySetupPictureUpload::onTaskEvent(int id, void*, void* task, void*) {
    if (task != m_pTask || (id != CBackgroundTask::kDone && id != CBackgroundTask::kFailed))
        return true;
    // The task is dropped before the owner is told, so IsRunning is already false in the callback
    // and a new Start finds nothing to cancel.
    Cancel();
    GetDialogServices().HideWaitingBox();
    if (m_done)
        m_done(id == CBackgroundTask::kDone);
    return true;
}

void vqMySetupPictureUpload::Cancel() {
    if (!m_pTask)
        return;
    CUploadTask* task = m_pTask;
    // The member is cleared and the handler removed before the task is cancelled, so the
    // cancellation is not reported as an end. The release matches the retain in Start.
    m_pTask = nullptr;
    task->SetHandler(nullptr, nullptr, nullptr);
    task->Cancel();
    task->release();
}
