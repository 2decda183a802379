/*
 * Holds one batch of files at a time, together with the function to run after it. Start replaces
 * the batch, and the waiting box reports its outcome to OnUploadProgress.
 */
#include "features/homework/wrongbook/older/vqWrongFormUpload.h"

#include "app/public/CUploadFiles.h"
#include "app/public/vqUploadWaitingBox.h"
#include "runtime/vqDialogServices.h"
#include "ui/layers/CTouchClearMsg.h"
#include "ui/widgets/base/CLCBase.h"

namespace {

constexpr cocos2d::ccColor3B kUploadFailText{3, 156, 149};
constexpr cocos2d::ccColor3B kUploadFailGround{250, 250, 250};

}  // namespace

vqWrongFormUpload::~vqWrongFormUpload() {
    Drop();
}

void vqWrongFormUpload::Drop() {
    if (!uploads)
        return;
    // Cancelled while the batch is still held, then released; the cleared pointer makes a second
    // Drop do nothing.
    uploads->CancelAll();
    uploads->release();
    uploads = nullptr;
}

void vqWrongFormUpload::Start(const std::vector<CLCBase*>& controls, std::function<void()> then) {
    Drop();
    done = std::move(then);
    uploads = new CUploadFiles();
    for (CLCBase* control : controls)
        control->AddUploadFiles(uploads);
    // With no files no waiting box is shown, and `done` has already run when Start returns.
    if (uploads->Tasks().empty()) {
        Drop();
        done();
        return;
    }
    // The box is attached before the uploads start, so their first report already has a receiver.
    uploads->SetWaitingBox(this, uploadbox_selector(vqWrongFormUpload::OnUploadProgress), nullptr, true);
    uploads->StartAll();
}

void vqWrongFormUpload::OnUploadProgress(int code, void*) {
    // Code 0 cancels the uploads, 2 reports a failure without calling `done`, and 3 goes on to
    // `done`; other codes change nothing. The batch itself stays held until the next Start or the
    // destructor.
    if (code == 0 && uploads) {
        uploads->CancelAll();
    } else if (code == 2) {
        GetDialogServices().HideWaitingBox();
        ShowTouchClearMsg("@msg_uploadingrscfail", kUploadFailText, kUploadFailGround, nullptr, nullptr);
    } else if (code == 3) {
        GetDialogServices().HideWaitingBox();
        done();
    }
}
