#include "app/uploads/vqLogoNotices.h"

#include "app/logs/vqClientReports.h"
#include "app/public/CResourceRef.h"
#include "app/uploads/vqAvatarPicture.h"
#include "base/vqJson.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"

#include <string>

std::string vqLogoNotices::GetImFileLocalPath(const char* id) {
    return CResourceRef("imfile", id ? id : "").GetLocalPath();
}

void vqLogoNotices::NotifyLogoChanged(int id, bool isGroup) {
    CVQHttpClient* client = m_host.apiClient();
    if (!client)
        return;
    std::string url = "/rest/userinfo/ulogo_changed.ashx";
    if (isGroup)
        url += "?zone_id=" + std::to_string(id);
    else if (id != 0)
        url += "?user_id=" + std::to_string(id);
    client->Request(url.c_str(), nullptr, nullptr, nullptr);
}

void vqLogoNotices::ShowLogoTooLarge() {
    GetDialogServices().CloseMsgBoxOf(m_host.boxOwner);
    GetDialogServices().ShowMessageBoxFor("@errUploadLogoTooLarge", {{"@btntxt_ok", vqAnswers::kOk}},
                                          m_host.boxOwner, nullptr);
}

void vqLogoNotices::ReportAvatarAction(int userId) {
    vqJson data;
    data.setInt("userid", userId);
    m_reports.ReportClientAction("avatar", &data);
}

bool vqLogoNotices::UploadAvatar(int id, bool isGroup, const char* imagePath, int width, int height,
                                 cocos2d::CCObject* scene, SEL_vqCallBack callback) {
    if (width >= vqAvatarPicture::kMaxSide || height >= vqAvatarPicture::kMaxSide) {
        ShowLogoTooLarge();
        return false;
    }
    std::string picture;
    switch (vqAvatarPicture::ReadFile(imagePath ? imagePath : "", &picture)) {
        case vqAvatarPicture::kUnreadable:
            return false;
        case vqAvatarPicture::kTooLarge:
            ShowLogoTooLarge();
            return false;
        case vqAvatarPicture::kRead:
            break;
    }
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, cocos2d::ccc3(255, 255, 255),
                                                     cocos2d::ccc3(0, 0, 0));
    const bool started = UploadLogoData(id, isGroup, picture, scene, callback);
    ReportAvatarAction(id);
    return started;
}

bool vqLogoNotices::UploadLogoData(int id, bool isGroup, const std::string& picture, cocos2d::CCObject* scene,
                                   SEL_vqCallBack callback) {
    auto* record = new _vqCallBackParam();
    record->Set(scene, callback, id, true);
    return vqLogoUpload::StartForScreen(id, isGroup, picture, record);
}

bool vqLogoNotices::UploadAvatarFromJs(int userId, const char* imagePath, cocos2d::CCObject* jsCall,
                                       SEL_vqJsAnswer answer, void* userData) {
    std::string picture;
    switch (vqAvatarPicture::ReadFile(imagePath ? imagePath : "", &picture)) {
        case vqAvatarPicture::kUnreadable:
            vqLogoUpload::AnswerPage(jsCall, answer, userData, vqLogoUpload::kPageUnreadable);
            return false;
        case vqAvatarPicture::kTooLarge:
            vqLogoUpload::AnswerPage(jsCall, answer, userData, vqLogoUpload::kPageTooLarge);
            return false;
        case vqAvatarPicture::kRead:
            break;
    }
    ReportAvatarAction(userId);
    return vqLogoUpload::StartForPage(userId, picture, jsCall, answer, userData);
}

void vqLogoNotices::RefreshOwnLogoImages() {
    int userId = 0;
    if (m_host.signedInUser(&userId))
        m_logoListeners.ShowUserLogo(userId);
}
