#include "features/classboard/vqClassShowPhotoUploads.h"

#include "features/classboard/vqClassShowAttendance.h"
#include "app/public/CResourceRef.h"
#include "base/vqFile.h"
#include "engine/core/CCCommon.h"
#include "runtime/CUploadTask.h"

using cocos2d::CCLog;

vqClassShowPhotoUploads* vqClassShowPhotoUploads::create(vqClassShowAttendance* queue,
                                                         std::function<void()> changed) {
    auto* uploads = new vqClassShowPhotoUploads(queue, std::move(changed));
    uploads->autorelease();
    return uploads;
}

vqClassShowPhotoUploads::~vqClassShowPhotoUploads() {
    Stop();
}

void vqClassShowPhotoUploads::Stop() {
    m_pQueue = nullptr;
    if (!m_pTask)
        return;
    m_pTask->ClearHandler();
    m_pTask->Cancel();
    m_pTask->release();
    m_pTask = nullptr;
}

void vqClassShowPhotoUploads::Pump() {
    const vqClassShowPendingImage* next = m_pQueue && !m_pTask ? m_pQueue->FirstImage() : nullptr;
    if (!next)
        return;
    m_strImage = next->image;
    CUploadTask* task = CUploadTask::create();
    if (!task || !task->Init(m_strImage.c_str(), kAppId, 0, "", 0, 0, 0)) {
        CCLog("board: an attendance photo is no longer on this board and is given up");
        m_pQueue->RemoveImage(m_strImage);
        m_changed();
        return;
    }
    m_pTask = task;
    m_pTask->retain();
    m_pTask->SetHandler(this, event_selector(vqClassShowPhotoUploads::OnTaskEvent), nullptr);
    m_pTask->Start();
}

bool vqClassShowPhotoUploads::OnTaskEvent(int state, void*, void*, void*) {
    if (state == CBackgroundTask::kDone || state == CBackgroundTask::kFailed)
        End(state == CBackgroundTask::kDone);
    return true;
}

void vqClassShowPhotoUploads::End(bool stored) {
    m_pTask->ClearHandler();
    // The task is still reporting: it goes once this frame is over.
    m_pTask->autorelease();
    m_pTask = nullptr;
    if (!m_pQueue)
        return;
    if (stored) {
        const std::string copy = CResourceRef(m_strImage.c_str(), CResourceRef::Origin::Outside).GetCachePath(0);
        if (!copy.empty())
            vq_remove(copy.c_str());
        m_pQueue->RemoveImage(m_strImage);
    } else if (m_pQueue->ImageFailed(m_strImage)) {
        CCLog("board: an attendance photo could not be uploaded in %d tries and is given up",
              vqClassShowAttendance::kMaxImageTries);
    }
    m_changed();
}
