#include "ui/scene/CEasyScene.h"

#include "base/vqEncoding.h"
#include "engine/core/ui/Widget.h"
#include "runtime/CPathNameMap.h"
#include "runtime/vqAppFolderServices.h"
#include "runtime/vqDialogServices.h"
#include "ui/common/vqAppDispatchServices.h"
#include "ui/drawing/vqReturnBufServices.h"
#include "ui/scene/vqPickedList.h"
#include "ui/scene/vqWebLinkCapture.h"

using namespace cocos2d;

namespace {

// Kinds of the results a pick hands back.
enum : int {
    kResultPictureFile = 1,
    kResultChosenPictureFile = 2,
    kResultPixels = 3,
    kResultPixelsAlt = 4,
    kResultDocument = 5,
    kResultPictureList = 6,
    kResultVideo = 7,
    kResultScanText = 8,
    kResultPicturesInMemory = 11,
    kResultDocumentList = 12,
    kResultRecordedVideo = 13,
    kResultPngPixels = 15,
    kResultStatus = 31,
    kResultImage = 4100,
};

constexpr float kDocumentDelaySeconds = 0.1f;

void Toast(const char* key) {
    GetDialogServices().ShowAutoClearToast(key, 2, 4, ccWHITE, ccBLACK);
}

}  // namespace

bool CEasyScene::WaitForPickResult(int requestId) {
    if (m_nPendingRequestId != 0 || requestId <= 0)
        return false;
    m_nPendingRequestId = requestId;
    schedule(schedule_selector(CEasyScene::PollPickResult), kPickPollSeconds);
    return true;
}

void CEasyScene::PollPickResult(float) {
    vqReturnRecord result;
    if (!GetReturnBufServices().TakeReturnRecord(m_nPendingRequestId, &result))
        return;
    const bool taken =
        result.type == kResultScanText && result.hasData &&
        GetAppDispatchServices().HandleScanText(result.data.c_str(), static_cast<int>(result.data.size()));
    unschedule(schedule_selector(CEasyScene::PollPickResult));
    m_nPendingRequestId = 0;
    if (!taken)
        OnReturnBuf(result);
}

void CEasyScene::OnReturnBuf(const vqReturnRecord& result) {
    const bool empty = !result.hasData || result.data.empty();
    switch (result.type) {
        case kResultScanText:
            if (!OnScanResult(result.id, result.text()))
                GetAppDispatchServices().OpenScannedText(result.text());
            break;
        case kResultPictureFile:
        case kResultChosenPictureFile:
        case kResultPixels:
        case kResultPixelsAlt:
        case kResultPngPixels:
            if (!empty)
                OnReturnPicture(result);
            break;
        case kResultPictureList:
            if (empty || !ProcessPickedImages(result.data))
                Toast("@error_pickphoto");
            break;
        case kResultPicturesInMemory:
            if (!empty)
                OnReturnPicturesInMemory(result.data);
            break;
        case kResultImage:
            OnImageResult(result.text());
            break;
        case kResultDocument:
            if (!empty)
                SetReturnFileName(result.text());
            break;
        case kResultVideo:
        case kResultRecordedVideo:
            if (!empty)
                DeliverReturnVideo(result.text());
            break;
        case kResultDocumentList:
            if (!empty) {
                m_fileList = SplitPickedList(result.data);
                schedule(schedule_selector(CEasyScene::DeliverNextDocument));
            }
            break;
        case kResultStatus:
            OnReturnCode(result.code);
            break;
        default:
            break;
    }
}

void CEasyScene::DeliverReturnFile(const char* path, int width, int height) {
    if (CInsertObjectDelegate* delegate = GetInsertDelegate(); delegate && delegate->Has(CInsertObjectDelegate::kCapImage))
        delegate->InsertImage(path, width, height);
    else
        OnReturnFile(path, width, height);
}

void CEasyScene::DeliverReturnVideo(const char* path) {
    if (CInsertObjectDelegate* delegate = GetInsertDelegate(); delegate && delegate->Has(CInsertObjectDelegate::kCapVideo))
        delegate->InsertVideo(path);
    else
        OnReturnVideoFile(path);
}

void CEasyScene::OnPickFinished() {
    if (CInsertObjectDelegate* delegate = GetInsertDelegate(); delegate && delegate->Has(CInsertObjectDelegate::kCapImage))
        delegate->InsertImagesDone();
}

bool CEasyScene::CopyIntoUploads(const std::string& path, std::string* copy) {
    int size = 0;
    if (!GetAppFolderServices().DupFileToDownloadDir(path, copy, &size, "imfile", false))
        return false;
    GetPathNameMap().Add(*copy, path);
    return true;
}

bool CEasyScene::SetReturnFileName(const char* path) {
    const std::string name = GetFileNameOfPath(path ? path : "");
    std::string copy;
    if (name.empty() || !CopyIntoUploads(path, &copy)) {
        Toast("@error_pickfile");
        return false;
    }
    m_uploadPath = copy;
    m_uploadFileName = vq_ansi_to_utf8(name.c_str());
    scheduleOnce(schedule_selector(CEasyScene::DeliverReturnDocument), kDocumentDelaySeconds);
    return true;
}

void CEasyScene::DeliverReturnDocument(float) {
    CInsertObjectDelegate* delegate = GetInsertDelegate();
    if (delegate && delegate->Has(CInsertObjectDelegate::kCapDocument))
        delegate->InsertDocument(m_uploadPath.c_str(), m_uploadFileName.c_str());
    else
        OnReturnDocument(m_uploadPath.c_str(), m_uploadFileName.c_str());
    ReportDocumentsDone();
}

void CEasyScene::ReportDocumentsDone() {
    CInsertObjectDelegate* delegate = GetInsertDelegate();
    if (delegate && delegate->Has(CInsertObjectDelegate::kCapDocument))
        delegate->InsertDocumentsDone();
    else
        OnReturnDocumentsDone();
}

void CEasyScene::DeliverNextDocument(float) {
    if (!m_fileList.empty()) {
        const std::string path = m_fileList.front();
        m_fileList.erase(m_fileList.begin());
        const std::string name = GetFileNameOfPath(path);
        std::string copy;
        if (!name.empty()) {
            if (!CopyIntoUploads(path, &copy)) {
                Toast("@error_pickfile");
            } else {
                const std::string shown = vq_ansi_to_utf8(name.c_str());
                CInsertObjectDelegate* delegate = GetInsertDelegate();
                if (delegate && delegate->Has(CInsertObjectDelegate::kCapDocument))
                    delegate->InsertDocument(copy.c_str(), shown.c_str());
                else
                    OnReturnDocument(copy.c_str(), shown.c_str());
            }
        }
    }
    if (m_fileList.empty()) {
        unschedule(schedule_selector(CEasyScene::DeliverNextDocument));
        ReportDocumentsDone();
    }
}

bool CEasyScene::OnScanResult(int, const char* text) {
    return text == nullptr;
}

bool CEasyScene::FetchWebPageInfo(const char* url) {
    if (m_pWebLinkCapture) {
        m_pWebLinkCapture->Cancel();
        m_pWebLinkCapture->release();
        m_pWebLinkCapture = nullptr;
    }
    vqWebLinkCapture* capture = vqWebLinkCapture::create();
    if (!capture)
        return false;
    // The capture outlives nothing of the screen: the screen cancels it before it goes.
    const bool started = capture->Start(url ? url : "", [this](const vqWebLinkCapture::Link& link) {
        DeliverWebLink(link.picture.c_str(), link.width, link.height, link.key.c_str(), link.title.c_str());
    });
    if (started) {
        capture->retain();
        m_pWebLinkCapture = capture;
    }
    return started;
}

void CEasyScene::DeliverWebLink(const char* picture, int width, int height, const char* key, const char* title) {
    if (CInsertObjectDelegate* delegate = GetInsertDelegate(); delegate && delegate->Has(CInsertObjectDelegate::kCapLink))
        delegate->InsertWebLink(picture, width, height, key, title);
    else
        OnReturnLink(picture, width, height, key, title);
}

bool CEasyScene::OnShareLinkClicked(CCObject*, int event) {
    if (event != ui::TOUCH_EVENT_ENDED)
        return false;
    GetDialogServices().ShowMsgBox("@msg_char_sharelinkprompt", nullptr, 0, nullptr, nullptr);
    return true;
}
