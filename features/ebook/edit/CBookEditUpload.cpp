/*
 * Records what an edit changes, uploads its files and undoes the edit if they cannot all be
 * stored. The Keep calls and AddFile come first, then Start, whose result arrives through
 * OnUploadBox or at once. Every outcome passes through End, which restores the records on failure,
 * drops them and reports once. Cancel restores and drops them too, but without a report.
 */
#include "features/ebook/edit/CBookEditUpload.h"

#include "app/public/CUploadFiles.h"
#include "app/public/vqUploadBatchRun.h"
#include "base/vqJson.h"
#include "features/ebook/book/CBookPageInfo.h"
#include "features/ebook/book/CPageFixRscBase.h"
#include "runtime/vqDialogServices.h"

#include <utility>

CBookEditUpload* CBookEditUpload::create() {
    auto* upload = new CBookEditUpload();
    upload->autorelease();
    return upload;
}

// Drops the records without undoing the edit; that happens only through End or Cancel.
CBookEditUpload::~CBookEditUpload() {
    if (m_pBatch) {
        m_pBatch->CancelAll();
        m_pBatch->release();
    }
    DropRecords();
}

void CBookEditUpload::KeepEarlier(CPageFixRscBase* target) {
    vqJson json;
    // The copy goes through JSON because CreateFromJson picks the class by type. It is thus of a
    // kind that the target's CopyFrom accepts when the edit is undone.
    CPageFixRscBase* copy =
        target && target->ToJson(&json) ? CPageFixRscBase::CreateFromJson(&json) : nullptr;
    if (!copy)
        return;
    target->retain();
    copy->retain();
    m_earlier.push_back({target, copy});
}

void CBookEditUpload::KeepAdded(CBookPageInfo* page, CPageFixRscBase* added) {
    if (!page || !added)
        return;
    page->retain();
    added->retain();
    m_added.push_back({page, added});
}

void CBookEditUpload::KeepPageImage(CBookPageInfo* page) {
    if (!page)
        return;
    page->retain();
    m_images.push_back({page, page->img, page->w, page->h});
}

void CBookEditUpload::AddFile(const std::string& name, int width, int height) {
    if (!name.empty())
        m_files.push_back({name, width, height});
}

void CBookEditUpload::Start(Finished finished) {
    m_finished = std::move(finished);
    if (m_files.empty()) {
        End(true);
        return;
    }
    m_pBatch = vqUploadBatchRun::RenewBatch(m_pBatch);
    bool added = true;
    for (const File& file : m_files) {
        // The call stands before the && so that every file is handed over, even after one has been
        // refused.
        added = m_pBatch->AddFile(file.name.c_str(), kUploadApp, 0, false, file.width, file.height, 0, 0,
                                  0) == CUploadFiles::kAdded &&
                added;
    }
    // Held while the box may still report.
    retain();
    const vqUploadBatchRun::Start started =
        vqUploadBatchRun::StartBatch(m_pBatch, added, this, uploadbox_selector(CBookEditUpload::OnUploadBox));
    // Nothing to upload counts as success; any other result that is not a start undoes the edit.
    if (started != vqUploadBatchRun::Start::Started)
        End(started == vqUploadBatchRun::Start::Nothing);
    release();
}

// Other codes leave the upload running with its records kept.
void CBookEditUpload::OnUploadBox(int code, void*) {
    if (vqUploadBatchRun::UploadsDone(m_pBatch, code)) {
        End(true);
    } else if (code == vqUploadWaitingBox::kFailed) {
        End(false);
    } else if (code == vqUploadWaitingBox::kCancelled) {
        GetDialogServices().ShowMsgBox("@msg_uploadingrscfail", nullptr, kMsgBoxOk, nullptr, nullptr);
        End(false);
    }
}

void CBookEditUpload::Cancel() {
    // Cleared first, so that no End reached from here on can call back into the closing screen.
    m_finished = nullptr;
    if (m_pBatch)
        m_pBatch->CancelAll();
    TakeBack();
    DropRecords();
}

void CBookEditUpload::TakeBack() {
    for (const Earlier& earlier : m_earlier)
        earlier.target->CopyFrom(earlier.copy);
    // Taking the resource off may drop the page's own reference; the one held by the record keeps
    // it alive until DropRecords.
    for (const Added& added : m_added)
        added.page->RemoveFixRsc(added.added);
    for (const PageImage& image : m_images) {
        image.page->img = image.image;
        image.page->w = image.width;
        image.page->h = image.height;
    }
}

// The undo needs the records, so it comes before they are dropped.
void CBookEditUpload::End(bool stored) {
    if (!stored)
        TakeBack();
    DropRecords();
    // Moved out and cleared before the call, so it runs once, and a callback that calls Start
    // again does not lose its new one.
    Finished finished = std::move(m_finished);
    m_finished = nullptr;
    if (finished)
        finished(stored);
}

// Gives back each retain of the Keep calls. The lists are emptied afterwards, so the destructor
// can call this again after End without releasing anything twice.
void CBookEditUpload::DropRecords() {
    for (const Earlier& earlier : m_earlier) {
        earlier.target->release();
        earlier.copy->release();
    }
    for (const Added& added : m_added) {
        added.page->release();
        added.added->release();
    }
    for (const PageImage& image : m_images)
        image.page->release();
    m_earlier.clear();
    m_added.clear();
    m_images.clear();
}
