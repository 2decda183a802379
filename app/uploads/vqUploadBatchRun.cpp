/*
 * Takes the uploads of a post through one run: RenewBatch drops the last batch and gives an empty
 * one, StartBatch starts it under a waiting box, and UploadsDone turns the box's code into whether
 * the post may go on. The remaining functions copy a resource picture and write the reference to a
 * copied file.
 */
#include "app/public/vqUploadBatchRun.h"

#include "app/public/CUploadFiles.h"
#include "app/public/vqDownloadDirCopies.h"
#include "engine/core/CCFileUtils.h"
#include "runtime/vqDialogServices.h"

CUploadFiles* vqUploadBatchRun::RenewBatch(CUploadFiles* last) {
    if (last) {
        // Cancelled first, as another holder may keep the batch alive past the release. The caller
        // must replace its old pointer with the returned one.
        last->CancelAll();
        last->release();
    }
    return new CUploadFiles();
}

vqUploadBatchRun::Start vqUploadBatchRun::StartBatch(CUploadFiles* batch, bool collected,
                                                     cocos2d::CCObject* owner,
                                                     SEL_vqUploadBoxCallback callback) {
    // A file that cannot go up would leave the post naming nothing on the service.
    if (!collected || !batch->Unprepared().empty()) {
        GetDialogServices().ShowMsgBox("@msg_uploadingrscfail", nullptr, kMsgBoxOk, nullptr, nullptr);
        return Start::Refused;
    }
    // No box is set in this case, so no callback follows and the caller has to go on by itself.
    if (batch->Tasks().empty())
        return Start::Nothing;
    batch->SetWaitingBox(owner, callback, nullptr, true);
    batch->StartAll();
    return Start::Started;
}

bool vqUploadBatchRun::UploadsDone(CUploadFiles* batch, int code) {
    // The box is not hidden here, because OnButton of the waiting box closes it after the
    // callback.
    if (code == vqUploadWaitingBox::kCancelled && batch) {
        batch->CancelAll();
    } else if (code == vqUploadWaitingBox::kFailed) {
        GetDialogServices().HideWaitingBox();
        GetDialogServices().ShowMsgBox("@msg_uploadingrscfail", nullptr, kMsgBoxOk, nullptr, nullptr);
    } else if (code == vqUploadWaitingBox::kFinished) {
        GetDialogServices().HideWaitingBox();
        return true;
    }
    return false;
}

std::string vqUploadBatchRun::CopiedFileReference(const std::string& name) {
    // So a.png becomes imfile:a.png, while /dir/a.png, a name with a colon and an empty name stay
    // as they are.
    const bool bare = !name.empty() && name.find(':') == std::string::npos && name[0] != '/';
    return bare ? "imfile:" + name : name;
}

std::string vqUploadBatchRun::CopyResourcePicture(const std::string& resource) {
    const std::string picture =
        cocos2d::CCFileUtils::sharedFileUtils()->fullPathForFilename(resource.c_str());
    std::string copy;
    int64_t size = 0;
    if (!DupFileToDownloadDir(picture, &copy, &size, "imfile", false) || copy.empty())
        return "";
    return CopiedFileReference(copy);
}
