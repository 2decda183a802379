#include "ui/scene/CEasyScene.h"

#include "engine/core/ui/Widget.h"
#include "runtime/vqAppServices.h"
#include "runtime/vqDialogServices.h"
#include "ui/scene/vqWebLinkCapture.h"

using namespace cocos2d;

namespace {

// Kinds of the results a pick hands back.
enum : int {
    kResultVideo = 7,
    kResultScanText = 8,
    kResultRecordedVideo = 13,
    kResultStatus = 31,
};

}  // namespace

bool CEasyScene::WaitForPickResult(int requestId) {
    if (m_nPendingRequestId != 0 || requestId <= 0)
        return false;
    m_nPendingRequestId = requestId;
    schedule(schedule_selector(CEasyScene::PollPickResult), kPickPollSeconds);
    return true;
}

void CEasyScene::PollPickResult(float) {
    vqAppServices& app = GetAppServices();
    vqReturnRecord result;
    if (!app.TakeReturnRecord(m_nPendingRequestId, &result))
        return;
    const bool taken = result.type == kResultScanText && result.hasData &&
                       app.HandleScanText(result.data.c_str(), static_cast<int>(result.data.size()));
    unschedule(schedule_selector(CEasyScene::PollPickResult));
    m_nPendingRequestId = 0;
    if (!taken)
        OnReturnBuf(result);
}

void CEasyScene::OnReturnBuf(const vqReturnRecord& result) {
    switch (result.type) {
        case kResultScanText:
            if (!OnScanResult(result.id, result.text()))
                GetAppServices().OpenScannedText(result.text());
            break;
        case kResultVideo:
        case kResultRecordedVideo:
            if (result.hasData)
                OnReturnVideoFile(result.text());
            break;
        case kResultStatus:
            OnReturnCode(result.code);
            break;
        default:
            break;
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
        OnReturnLink(link.picture.c_str(), link.width, link.height, link.key.c_str(), link.title.c_str());
    });
    if (started) {
        capture->retain();
        m_pWebLinkCapture = capture;
    }
    return started;
}

bool CEasyScene::OnShareLinkClicked(CCObject*, int event) {
    if (event != ui::TOUCH_EVENT_ENDED)
        return false;
    GetDialogServices().ShowMsgBox("@msg_char_sharelinkprompt", nullptr, 0, nullptr, nullptr);
    return true;
}
