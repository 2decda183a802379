#include "ui/scene/CEasyScene.h"

#include "runtime/vqAppServices.h"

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
