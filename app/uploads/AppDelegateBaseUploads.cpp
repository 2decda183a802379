/*
 * Sends avatar and logo pictures to the server, for a native screen or for a call from a web page,
 * with small helpers around that. Both ways read the file through vqAvatarPicture::ReadFile and
 * hand its bytes to vqLogoUpload. They differ in how a refusal is told: a screen gets false and,
 * for a picture too large, a message box, while a page gets an answer code through its callback.
 */
#include "app/AppDelegateBase.h"

#include "app/public/CResourceRef.h"
#include "app/public/vqApiSvr.h"
#include "app/public/CUserLoginInfo.h"
#include "app/uploads/vqAvatarPicture.h"
#include "app/uploads/vqLogoUpload.h"
#include "base/vqJson.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"

#include <string>

std::string AppDelegateBase::GetImFileLocalPath(const char* id) {
    return CResourceRef("imfile", id ? id : "").GetLocalPath();
}

void AppDelegateBase::NotifyLogoChanged(int id, bool isGroup) {
    CVQHttpClient* client = m_pApiSvr ? m_pApiSvr->GetApiSocket() : nullptr;
    if (!client)
        return;
    // A group is always named by its id; a user id of 0 adds no parameter. No reply handler is
    // passed, so the outcome is not followed here.
    std::string url = "/rest/userinfo/ulogo_changed.ashx";
    if (isGroup)
        url += "?zone_id=" + std::to_string(id);
    else if (id != 0)
        url += "?user_id=" + std::to_string(id);
    client->Request(url.c_str(), nullptr, nullptr, nullptr);
}

namespace {

void showLogoTooLarge(AppDelegateBase* app) {
    GetDialogServices().CloseMsgBoxOf(app);
    GetDialogServices().ShowMessageBoxFor("@errUploadLogoTooLarge", {{"@btntxt_ok", vqAnswers::kOk}}, app,
                                          nullptr);
}

void reportAvatarAction(AppDelegateBase* app, int userId) {
    vqJson data;
    data.setInt("userid", userId);
    app->GetClientReports().ReportClientAction("avatar", &data);
}

}  // namespace

bool AppDelegateBase::UploadAvatar(int id, bool isGroup, const char* imagePath, int width, int height,
                                   cocos2d::CCObject* scene, SEL_vqCallBack callback) {
    // The given sides are checked before the file is read. A side equal to kMaxSide is already too
    // large.
    if (width >= vqAvatarPicture::kMaxSide || height >= vqAvatarPicture::kMaxSide) {
        showLogoTooLarge(this);
        return false;
    }
    std::string picture;
    switch (vqAvatarPicture::ReadFile(imagePath ? imagePath : "", &picture)) {
        case vqAvatarPicture::kUnreadable:
            return false;
        case vqAvatarPicture::kTooLarge:
            showLogoTooLarge(this);
            return false;
        case vqAvatarPicture::kRead:
            break;
    }
    // Shown only once the picture has been read, so the early returns above leave no waiting box
    // behind.
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, cocos2d::ccc3(255, 255, 255),
                                                     cocos2d::ccc3(0, 0, 0));
    const bool started = UploadLogoData(id, isGroup, picture, scene, callback);
    // Reported whether or not the upload started; the result returned is that of the start alone.
    reportAvatarAction(this, id);
    return started;
}

bool AppDelegateBase::UploadLogoData(int id, bool isGroup, const std::string& picture,
                                     cocos2d::CCObject* scene, SEL_vqCallBack callback) {
    auto* record = new _vqCallBackParam();
    record->Set(scene, callback, id, true);
    return vqLogoUpload::StartForScreen(id, isGroup, picture, record);
}

bool AppDelegateBase::UploadAvatarFromJs(int userId, const char* imagePath, cocos2d::CCObject* jsCall,
                                         SEL_vqJsAnswer answer, void* userData) {
    std::string picture;
    // Each refusal answers the page before returning, since the page learns the reason only
    // through its callback.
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
    reportAvatarAction(this, userId);
    return vqLogoUpload::StartForPage(userId, picture, jsCall, answer, userData);
}

void AppDelegateBase::RefreshOwnLogoImages() {
    // Does nothing when nobody is logged in.
    CUserLoginInfo* user = IsLoggedIn() ? GetLoginUserInfo() : nullptr;
    if (user)
        m_logoListeners.ShowUserLogo(user->m_nUserID);
}
