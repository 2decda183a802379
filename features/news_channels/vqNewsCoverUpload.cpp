/*
 * Copies a picked cover into the download store, gives the copy to one background upload task and
 * tells the caller how it ended. Start drops any earlier task, keeps the new one and hooks
 * OnTaskEvent, which reports only for the task still held. Drop is the one way back to idle,
 * shared by a new start, the end of a task and the destructor.
 */
#include "features/news_channels/vqNewsCoverUpload.h"

#include "app/public/vqUploadBatchRun.h"
#include "engine/core/CCImage.h"
#include "runtime/CUploadTask.h"
#include "runtime/vqReturnRecord.h"
#include "runtime/vqAppFolderServices.h"
#include "runtime/vqDialogServices.h"
#include "ui/scene/vqPickedPicture.h"

using namespace cocos2d;

vqNewsCoverUpload* vqNewsCoverUpload::create() {
    auto* upload = new vqNewsCoverUpload();
    upload->autorelease();
    return upload;
}

vqNewsCoverUpload::~vqNewsCoverUpload() {
    Drop();
}

void vqNewsCoverUpload::TellFailed() {
    GetDialogServices().ShowMsgBox("@msg_mysetup_upload_toppic_false", nullptr, kMsgBoxFailIcon, nullptr,
                                   nullptr);
}

bool vqNewsCoverUpload::RefusedAnimated(const vqReturnRecord& result) {
    if (!vqPickedPicture::IsFile(result.type) || !vqPickedPicture::IsAnimatedGif(result))
        return false;
    GetDialogServices().ShowMsgBox("@msg_no_dynamic_img", nullptr, kMsgBoxFailIcon, nullptr, nullptr);
    return true;
}

// A null image, a temporary name that could not be made and a failed save all end in the same
// empty string.
std::string vqNewsCoverUpload::SaveClipped(void* image) {
    auto* picture = static_cast<CCImage*>(image);
    const std::string path = GetAppFolderServices().MakeTempName(".jpg");
    return picture && !path.empty() && picture->saveToFile(path.c_str()) ? path : std::string();
}

bool vqNewsCoverUpload::Start(const std::string& picture, Done done) {
    Drop();
    std::string name;
    int size = 0;
    CUploadTask* task = nullptr;
    if (GetAppFolderServices().DupFileToDownloadDir(picture, &name, &size, "imfile", false))
        task = CUploadTask::create();
    // The copy is named by the store's resource reference, which is also what the channel keeps.
    const std::string reference = vqUploadBatchRun::CopiedFileReference(name);
    // A failed copy leaves the task null, so it shares this exit with a task that refuses its
    // setup; the old upload is already dropped by then.
    if (!task || !task->Init(reference.c_str(), 0, 0, "", 1, 0, 0)) {
        TellFailed();
        return false;
    }
    // This reference is the one Drop releases. The members are set before the task starts because
    // an event may arrive inside Start.
    task->retain();
    m_pTask = task;
    m_strReference = reference;
    m_done = std::move(done);
    task->SetHandler(this, event_selector(vqNewsCoverUpload::OnTaskEvent), nullptr);
    // A start that fails may have reported it already, which dropped the task.
    if (!task->Start() && m_pTask == task) {
        Drop();
        TellFailed();
        return false;
    }
    return true;
}

bool vqNewsCoverUpload::OnTaskEvent(int id, void*, void* task, void*) {
    if (task != m_pTask || (id != CBackgroundTask::kDone && id != CBackgroundTask::kFailed))
        return true;
    // The callback is moved out first because Drop clears it. It runs last, with the object idle
    // again, so it may start the next upload.
    Done done = std::move(m_done);
    Drop();
    if (id == CBackgroundTask::kFailed)
        TellFailed();
    if (done)
        done(id == CBackgroundTask::kDone);
    return true;
}

void vqNewsCoverUpload::Drop() {
    m_done = nullptr;
    if (!m_pTask)
        return;
    CUploadTask* task = m_pTask;
    // Cleared before the cancel, so an event raised by it would no longer match the held task.
    m_pTask = nullptr;
    task->SetHandler(nullptr, nullptr, nullptr);
    task->Cancel();
    task->release();
}
