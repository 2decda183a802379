#include "app/public/vqLoginRoad.h"

#include "app/AppDelegateBase.h"

namespace vqApp {

std::string GetPasswordText() {
    AppDelegateBase* app = GetAppDelegateBase();
    return app ? app->GetPasswordText() : std::string();
}

void SetPasswordText(const std::string& password) {
    if (AppDelegateBase* app = GetAppDelegateBase())
        app->SetPasswordText(password);
}

bool IsFileLogOn() {
    AppDelegateBase* app = GetAppDelegateBase();
    return app && app->IsFileLogOn();
}

void SetFileLogOn(bool on) {
    if (AppDelegateBase* app = GetAppDelegateBase())
        app->SetFileLogOn(on);
}

bool IsChatOff() {
    AppDelegateBase* app = GetAppDelegateBase();
    return app && app->IsChatOff();
}

void SetChatOff(bool off) {
    if (AppDelegateBase* app = GetAppDelegateBase())
        app->SetChatOff(off);
}

bool CheckStorageWritable() {
    AppDelegateBase* app = GetAppDelegateBase();
    return !app || app->CheckStorageWritable();
}

void PromptPendingRotation() {
    if (AppDelegateBase* app = GetAppDelegateBase())
        app->PromptPendingRotation();
}

void ArchiveLogs() {
    if (AppDelegateBase* app = GetAppDelegateBase())
        app->ArchiveLogs();
}

std::string GetSavedUserName(int slot) {
    AppDelegateBase* app = GetAppDelegateBase();
    return app ? app->GetSavedUserName(slot) : std::string();
}

std::string GetSavedPassword(int slot) {
    AppDelegateBase* app = GetAppDelegateBase();
    return app ? app->GetSavedPassword(slot) : std::string();
}

int FindSavedSlot(const std::string& loginName) {
    AppDelegateBase* app = GetAppDelegateBase();
    return app ? app->FindSavedSlot(loginName) : -1;
}

bool GetSavePwd(int slot) {
    AppDelegateBase* app = GetAppDelegateBase();
    return app && app->GetSavePwd(slot);
}

void SetSavePwd(int slot, bool remember) {
    if (AppDelegateBase* app = GetAppDelegateBase())
        app->SetSavePwd(slot, remember);
}

void ForgetSlotPassword(int slot) {
    if (AppDelegateBase* app = GetAppDelegateBase())
        app->ForgetSlotPassword(slot);
}

bool ClearSavedAccounts() {
    AppDelegateBase* app = GetAppDelegateBase();
    return app && app->ClearSavedAccounts();
}

bool OnLoginReply(int status, vqHttpResponse* response, bool silent, const char* loginName,
                  const char* externalId) {
    AppDelegateBase* app = GetAppDelegateBase();
    return app && app->OnLoginReply(status, response, silent, loginName, externalId);
}

bool OnLoginSucceeded() {
    AppDelegateBase* app = GetAppDelegateBase();
    return app && app->OnLoginSucceeded();
}

void EndLoginSession() {
    if (AppDelegateBase* app = GetAppDelegateBase())
        app->EndLoginSession();
}

void ClearLoggedInFlag() {
    if (AppDelegateBase* app = GetAppDelegateBase())
        app->ClearLoggedInFlag();
}

void SetFirstRunInSystem(bool flag) {
    if (AppDelegateBase* app = GetAppDelegateBase())
        app->SetFirstRunInSystem(flag);
}

void ContinueLaunch() {
    if (AppDelegateBase* app = GetAppDelegateBase())
        app->ContinueLaunch();
}

bool UploadAvatar(int id, bool isGroup, const char* imagePath, int width, int height, cocos2d::CCObject* scene,
                  SEL_vqCallBack callback) {
    AppDelegateBase* app = GetAppDelegateBase();
    return app && app->UploadAvatar(id, isGroup, imagePath, width, height, scene, callback);
}

void PauseBackgroundWriters(bool paused) {
    if (AppDelegateBase* app = GetAppDelegateBase())
        app->PauseBackgroundWriters(paused);
}

bool AreBackgroundWritersIdle() {
    AppDelegateBase* app = GetAppDelegateBase();
    return app && app->AreBackgroundWritersIdle();
}

bool AreBackgroundTransfersRunning() {
    AppDelegateBase* app = GetAppDelegateBase();
    return app && app->AreBackgroundTransfersRunning();
}

}  // namespace vqApp
