#include "browser/bridge/vqAppJsCallUserLogoInfo.h"

#include "base/vqJson.h"
#include "browser/bridge/vqAppJsCallObject.h"
#include "platform/vqWebPageAppServices.h"

#include <memory>

bool vqAppJsCallUserLogoInfo::Start(vqAppJsCallObject* worker, int userId, const std::string& picture,
                                    const std::string& callback) {
    auto* call = new vqAppJsCallUserLogoInfo(worker, callback);
    const bool started = GetWebPageAppServices().UploadPageLogo(
        userId, picture, call,
        static_cast<vqWebPageAppServices::SEL_PageAnswer>(&vqAppJsCallUserLogoInfo::OnUserLogoChanged),
        nullptr);
    // A picture refused after reading (too large) is answered at once.
    const bool handled = started || call->m_bAnswered;
    call->release();
    return handled;
}

vqAppJsCallUserLogoInfo::vqAppJsCallUserLogoInfo(vqAppJsCallObject* worker, std::string callback)
    : m_pWorker(worker), m_strCallback(std::move(callback)) {
    m_pWorker->retain();
}

vqAppJsCallUserLogoInfo::~vqAppJsCallUserLogoInfo() {
    m_pWorker->release();
}

void vqAppJsCallUserLogoInfo::OnUserLogoChanged(int, void*, const char* json) {
    if (m_bAnswered)
        return;
    m_bAnswered = true;
    std::unique_ptr<vqJson> answer(new vqJson());
    if (!json || !answer->parse(json) || !answer->findNode("result", false)) {
        answer.reset(new vqJson());
        answer->setInt("result", 1);
        answer->setString("msg", "inner error!");
    }
    m_pWorker->ReturnResult(m_strCallback, answer.get());
}
