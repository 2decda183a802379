#include "app/uploads/vqLogoUpload.h"

#include "app/AppDelegateBase.h"
#include "app/public/CResourceRef.h"
#include "app/public/CUserLoginInfo.h"
#include "app/uploads/vqAvatarPicture.h"
#include "base/vqFileSystem.h"
#include "base/vqJson.h"
#include "engine/core/CCTextureCache.h"
#include "runtime/CUploadTask.h"
#include "runtime/vqDialogServices.h"

#include <new>
#include <utility>

using cocos2d::CCObject;

namespace {

// The upload kind of pictures of people and groups.
constexpr int kLogoAppId = 11;
constexpr float kToastSeconds = 2.0f;

std::string logoReference(int id, bool isGroup) {
    return std::string(isGroup ? "grouplogo:" : "userlogo:") + std::to_string(id);
}

// Pictures shown from the old file are decoded again from the new one.
void dropTexture(int id, bool isGroup) {
    const std::string path = CResourceRef(logoReference(id, isGroup).c_str()).GetLocalPath();
    cocos2d::CCTextureCache::sharedTextureCache()->removeTextureForKey(path.c_str());
}

const char* pageMessage(int result) {
    switch (result) {
        case vqLogoUpload::kPageStored:
            return "success";
        case vqLogoUpload::kPageUnreadable:
            return "file not exist!";
        case vqLogoUpload::kPageTooLarge:
            return "file is too large!";
        case vqLogoUpload::kPageWriteFailed:
            return "write file error!";
        case vqLogoUpload::kPageUploadFailed:
            return "image upload error!";
        default:
            return "inner error!";
    }
}

}  // namespace

bool vqLogoUpload::StartForScreen(int id, bool isGroup, const std::string& picture,
                                  _vqCallBackParam* record) {
    auto* upload = new (std::nothrow) vqLogoUpload(id, isGroup);
    if (!upload) {
        record->Fire(-1);
        return false;
    }
    upload->m_pRecord = record;
    const bool started = upload->Start(picture);
    upload->release();
    return started;
}

bool vqLogoUpload::StartForPage(int userId, const std::string& picture, CCObject* jsCall,
                                SEL_vqJsAnswer answer, void* userData) {
    auto* upload = new (std::nothrow) vqLogoUpload(userId, false);
    if (!upload) {
        AnswerPage(jsCall, answer, userData, kPageWriteFailed);
        return false;
    }
    if (jsCall)
        jsCall->retain();
    upload->m_pJsCall = jsCall;
    upload->m_pAnswer = answer;
    upload->m_pUserData = userData;
    const bool started = upload->Start(picture);
    upload->release();
    return started;
}

void vqLogoUpload::AnswerPage(CCObject* jsCall, SEL_vqJsAnswer answer, void* userData, int result) {
    if (!jsCall || !answer)
        return;
    vqJson json;
    json.setInt("result", result);
    json.setString("msg", pageMessage(result));
    std::string text;
    json.toString(&text);
    (jsCall->*answer)(result == kPageStored ? 0 : 1, userData, text.c_str());
}

vqLogoUpload::~vqLogoUpload() {
    if (m_pTask) {
        m_pTask->ClearHandler();
        m_pTask->release();
    }
    if (m_pJsCall)
        m_pJsCall->release();
    // Never fired: the program ends before the upload did.
    delete m_pRecord;
}

bool vqLogoUpload::Start(const std::string& picture) {
    const std::string reference = logoReference(m_nId, m_bGroup);
    const std::string path = CResourceRef(reference.c_str()).GetLocalPath();
    vq_make_parent_dirs(path.c_str());
    if (!vqAvatarPicture::IsPicture(picture) ||
        !vq_write_file(path.c_str(), picture.data(), picture.size())) {
        Finish(kPageWriteFailed);
        return false;
    }
    CUploadTask* task = CUploadTask::create();
    if (!task || !task->Init(reference.c_str(), kLogoAppId, 0, "", 0, 0, 0)) {
        Finish(kPageWriteFailed);
        return false;
    }
    m_pTask = task;
    m_pTask->retain();
    // The object keeps its key when the picture changes, so the old one is replaced.
    m_pTask->overwrite = true;
    // Held until the task ends.
    retain();
    m_pTask->SetHandler(this, event_selector(vqLogoUpload::OnTaskEvent), nullptr);
    return m_pTask->Start();
}

bool vqLogoUpload::OnTaskEvent(int state, void*, void*, void*) {
    if (state == CBackgroundTask::kDone) {
        TellPictureChanged();
        Finish(kPageStored);
    } else if (state == CBackgroundTask::kFailed) {
        Finish(kPageUploadFailed);
    } else {
        return true;
    }
    m_pTask->ClearHandler();
    // The task is still reporting: both go once this frame is over.
    m_pTask->autorelease();
    m_pTask = nullptr;
    autorelease();
    return true;
}

void vqLogoUpload::TellPictureChanged() {
    AppDelegateBase* app = GetAppDelegateBase();
    CUserLoginInfo* user = app && app->IsLoggedIn() ? app->GetLoginUserInfo() : nullptr;
    if (!user)
        return;
    const int ownId = user->m_nUserID;
    if (m_nId == ownId) {
        dropTexture(ownId, false);
        app->GetLogoNotices().RefreshOwnLogoImages();
        app->GetLogoNotices().NotifyLogoChanged(0, false);
    }
    if (m_bGroup && m_nId != 0) {
        dropTexture(m_nId, true);
        app->GetLogoNotices().NotifyLogoChanged(m_nId, true);
    } else if (m_pJsCall && m_nId != ownId) {
        // A page may change the picture of another user, such as a parent's child.
        dropTexture(m_nId, false);
        app->GetLogoNotices().NotifyLogoChanged(m_nId, false);
    }
}

void vqLogoUpload::Finish(int pageResult) {
    if (std::exchange(m_bFinished, true))
        return;
    if (!m_pRecord) {
        AnswerPage(m_pJsCall, m_pAnswer, m_pUserData, pageResult);
        return;
    }
    GetDialogServices().HideWaitingBox();
    std::exchange(m_pRecord, nullptr)->Fire(pageResult == kPageStored ? 0 : -1);
    if (pageResult == kPageStored)
        GetDialogServices().ShowAutoClearToast("@msg_savelogosuccessed", 0, kToastSeconds,
                                               cocos2d::ccc3(255, 255, 255), cocos2d::ccc3(0, 0, 0));
}
