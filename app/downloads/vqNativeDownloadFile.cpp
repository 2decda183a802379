/*
 * Runs one download task beside a platform message box. Prepare builds the task, ShowAndStart
 * opens the box and starts it, and from then on either a task event or the box's cancel button
 * ends the run. Both endings go through Report and then Finish, which tears everything down
 * through Stop.
 */
#include "app/downloads/vqNativeDownloadFile.h"

#include "app/AppDelegateBase.h"
#include "app/public/CReturnBuf.h"
#include "base/vqJson.h"
#include "runtime/CDownloadTask.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqTextTables.h"

#include <cstdint>

vqNativeDownloadFile::~vqNativeDownloadFile() {
    Stop();
}

bool vqNativeDownloadFile::Prepare(const std::string& url, vqNativeDownloadReceiver* receiver) {
    // Drops any earlier task, box and receiver first, so the fields below never overwrite a
    // reference still held. If Init fails, m_pTask stays null and ShowAndStart refuses.
    Stop();
    auto* task = new CDownloadTask();
    if (!task->Init(url.c_str())) {
        task->release();
        return false;
    }
    m_pTask = task;
    m_strUrl = url;
    if (receiver)
        receiver->retain();
    m_pReceiver = receiver;
    m_pTask->SetHandler(this, event_selector(vqNativeDownloadFile::OnTaskEvent), nullptr);
    return true;
}

bool vqNativeDownloadFile::ShowAndStart(const std::string& text) {
    if (!m_pTask || m_nBoxId >= 0)
        return false;
    vqJson box;
    box.setString("msg", text.empty() ? GetMsgString("@msg_downloadinglobby") : text.c_str());
    box.setBool("bPercent", true);
    auto* button = new vqJson();
    button->setInt("id", kCancelButton);
    button->setString("text", GetRscString("@btntxt_cancel"));
    box.appendObjectToArray("btns", button, true);
    std::string description;
    box.toString(&description);
    m_nBoxId = GetPlatformInterface().ShowMessageBox(description);
    // A negative id means no box opened, so this returns before the object takes its reference on
    // itself.
    if (m_nBoxId < 0)
        return false;
    retain();
    m_bSelfHeld = true;
    GetAppDelegateBase()->GetReturnBufs().WaitForReturnBuf(
        kReturnBufType, m_nBoxId, this, static_cast<SEL_ReturnBuf>(&vqNativeDownloadFile::OnBoxAnswer));
    return m_pTask->Start();
}

void vqNativeDownloadFile::Stop() {
    if (m_pReceiver)
        m_pReceiver->release();
    m_pReceiver = nullptr;
    if (m_pTask) {
        // Clearing the handler before Cancel keeps a cancellation from coming back through
        // OnTaskEvent while the fields are being taken down.
        m_pTask->ClearHandler();
        m_pTask->Cancel();
        m_pTask->release();
        m_pTask = nullptr;
    }
    if (m_nBoxId >= 0) {
        if (AppDelegateBase* app = GetAppDelegateBase())
            app->GetReturnBufs().CancelWaitForReturnBuf(kReturnBufType, m_nBoxId, this);
        GetPlatformInterface().CloseMessageBox(m_nBoxId);
    }
    m_nBoxId = -1;
}

bool vqNativeDownloadFile::OnTaskEvent(int id, void* p1, void* /*p2*/, void* /*userData*/) {
    if (id == CBackgroundTask::kRunning) {
        GetPlatformInterface().SetMessageBoxPercent(m_nBoxId, static_cast<int>(reinterpret_cast<intptr_t>(p1)));
    } else if (id == CBackgroundTask::kDone) {
        GetPlatformInterface().SetMessageBoxPercent(m_nBoxId, 100);
        // Report must precede Finish, because Stop releases the receiver and sets it to null.
        Report(vqNativeDownloadReceiver::kDownloaded);
        Finish();
    } else if (id == CBackgroundTask::kFailed) {
        Report(vqNativeDownloadReceiver::kFailed);
        Finish();
    }
    return true;
}

void vqNativeDownloadFile::OnBoxAnswer(int /*code*/, int /*extra*/, CReturnBuf* buf) {
    vqJson answer;
    // An answer without "btnid" reads as 0, which differs from kCancelButton (101), so it is
    // ignored like an unreadable one.
    if (!buf || !buf->m_pData || !answer.parse(buf->m_pData) || answer.getInt("btnid", 0) != kCancelButton)
        return;
    Report(vqNativeDownloadReceiver::kCancelled);
    Finish();
}

void vqNativeDownloadFile::Report(int result) {
    if (m_pReceiver)
        m_pReceiver->OnNativeDownloadResult(result, 0);
}

void vqNativeDownloadFile::Finish() {
    Stop();
    if (m_bSelfHeld) {
        m_bSelfHeld = false;
        // The reference is dropped later by the autorelease pool, so the object outlives the
        // callback that is still running in it.
        autorelease();
    }
}
