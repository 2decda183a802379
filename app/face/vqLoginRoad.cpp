/*
 * Serves the login flow: saved accounts by slot, password text, login replies, sign-out, and the
 * logs and background writers around them. Nearly everything is forwarded to the application
 * object or one of its parts, with a fallback when there is no application. SignOutToLoginScreen
 * is the exception: it carries out a sequence of its own whose order matters.
 */
#include "app/public/vqLoginRoad.h"

#include "app/face/vqAppFace.h"
#include "app/start/CDirMng.h"
#include "base/vqJson.h"

#include <filesystem>
#include <string>
#include <system_error>

namespace vqApp {

std::string GetPasswordText() {
    return AskApp([](AppDelegateBase& app) { return app.GetPasswordText(); }, std::string());
}

void SetPasswordText(const std::string& password) {
    TellApp([&](AppDelegateBase& app) { app.SetPasswordText(password); });
}

bool IsFileLogOn() {
    return AskApp([](AppDelegateBase& app) { return app.GetLogs().IsFileLogOn(); }, false);
}

void SetFileLogOn(bool on) {
    TellApp([&](AppDelegateBase& app) { app.GetLogs().SetFileLogOn(on); });
}

bool IsChatOff() {
    return AskApp([](AppDelegateBase& app) { return app.IsChatOff(); }, false);
}

void SetChatOff(bool off) {
    TellApp([&](AppDelegateBase& app) { app.SetChatOff(off); });
}

bool CheckStorageWritable() {
    // Answers true without an application, so an early caller is not told that storage has failed.
    return AskApp([](AppDelegateBase& app) { return app.CheckStorageWritable(); }, true);
}

void PromptPendingRotation() {
    TellApp([](AppDelegateBase& app) { app.GetWindowShape().PromptPendingRotation(); });
}

void ArchiveLogs() {
    TellApp([](AppDelegateBase& app) { app.GetLogs().ArchiveLogs(); });
}

std::string GetSavedUserName(int slot) {
    // Slots are the numbers FindSavedSlot gives out; it answers -1 without an application, so
    // check its result before using it here.
    return AskApp([&](AppDelegateBase& app) { return app.GetSavedAccounts()->GetSavedUserName(slot); },
                  std::string());
}

std::string GetSavedNickName(int slot) {
    return AskApp([&](AppDelegateBase& app) { return app.GetSavedAccounts()->GetSavedNickName(slot); },
                  std::string());
}

int GetSavedUserId(int slot) {
    return AskApp([&](AppDelegateBase& app) { return app.GetSavedAccounts()->GetSavedUserId(slot); }, 0);
}

std::string GetSavedPassword(int slot) {
    return AskApp([&](AppDelegateBase& app) { return app.GetSavedAccounts()->GetSavedPassword(slot); },
                  std::string());
}

std::string GetSavedExternalId(int slot) {
    return AskApp([&](AppDelegateBase& app) { return app.GetSavedAccounts()->GetSavedExternalId(slot); },
                  std::string());
}

int FindSavedSlot(const std::string& loginName) {
    return AskApp([&](AppDelegateBase& app) { return app.GetSavedAccounts()->FindSlot(loginName); }, -1);
}

bool GetSavePwd(int slot) {
    return AskApp([&](AppDelegateBase& app) { return app.GetSavedAccounts()->GetSavePwd(slot); }, false);
}

void SetSavePwd(int slot, bool remember) {
    TellApp([&](AppDelegateBase& app) { app.GetSavedAccounts()->SetSavePwd(slot, remember); });
}

void ForgetSlotPassword(int slot) {
    // Takes a slot, while RenameSavedAccount and SetSavedNickName below find the account by login
    // name.
    TellApp([&](AppDelegateBase& app) { app.GetSavedAccounts()->ForgetSlotPassword(slot); });
}

bool RenameSavedAccount(const std::string& oldName, const std::string& newName) {
    return AskApp([&](AppDelegateBase& app) { return app.GetSavedAccounts()->RenameAccount(oldName, newName); },
                  false);
}

bool SetSavedNickName(const std::string& loginName, const std::string& nickName) {
    return AskApp([&](AppDelegateBase& app) { return app.GetSavedAccounts()->SetNickName(loginName, nickName); },
                  false);
}

void SaveLoginUserInfo() {
    TellApp([](AppDelegateBase& app) { app.SaveLoginUserJson(); });
}

bool ClearSavedAccounts() {
    return AskApp([](AppDelegateBase& app) { return app.GetSavedAccounts()->ClearAll(); }, false);
}

bool OnLoginReply(int status, vqHttpResponse* response, bool silent, const char* loginName,
                  const char* externalId) {
    // Capturing by reference is fine here because AskApp runs the lambda before it returns, while
    // the arguments still exist. False can mean either the application's own answer or that there
    // is none.
    return AskApp(
        [&](AppDelegateBase& app) {
            return app.OnLoginReply(status, response, silent, loginName, externalId);
        },
        false);
}

bool OnLoginSucceeded() {
    return AskApp([](AppDelegateBase& app) { return app.OnLoginSucceeded(); }, false);
}

void EndLoginSession() {
    TellApp([](AppDelegateBase& app) { app.EndLoginSession(); });
}

void SignOutToLoginScreen() {
    TellApp([](AppDelegateBase& app) {
        vqJson* settings = app.GetUserSettings();
        // A missing setting reads as 0, so clearing is opt-in. With a value of 1, clear is true,
        // Logout is told to forget the password and both folders are deleted; with 0 the password
        // and folders are left as they are.
        const bool clear = settings && settings->getInt("ClearAfterUnlogin", 0) != 0;
        CDirMng* dirs = app.GetDirMng();
        // Both paths are copied before Logout, because they belong to the user being signed out
        // and may no longer be available afterwards. The clear flag is read early for the same
        // reason.
        const std::string shareFolder = dirs ? dirs->GetShareUser() : "";
        const std::string loginFolder = dirs ? dirs->GetLoginUser() : "";
        app.Logout(false, clear, false);
        if (clear) {
            std::error_code error;
            for (const std::string& folder : {shareFolder, loginFolder})
                if (!folder.empty())
                    std::filesystem::remove_all(folder, error);
        }
        // Comes last, so the old user's folders have been dealt with before anyone can log in
        // again.
        app.ShowLoginScene(true, false, nullptr, nullptr, nullptr, false, nullptr);
    });
}

void ClearLoggedInFlag() {
    TellApp([](AppDelegateBase& app) { app.ClearLoggedInFlag(); });
}

void SetFirstRunInSystem(bool flag) {
    TellApp([&](AppDelegateBase& app) { app.SetFirstRunInSystem(flag); });
}

void ContinueLaunch() {
    TellApp([](AppDelegateBase& app) { app.ContinueLaunch(); });
}

bool UploadAvatar(int id, bool isGroup, const char* imagePath, int width, int height,
                  cocos2d::CCObject* scene, SEL_vqCallBack callback) {
    return AskApp(
        [&](AppDelegateBase& app) {
            // The scene and callback are passed straight on. If there is no application the
            // callback is never registered, so a caller must act on false instead of waiting.
            return app.GetLogoNotices().UploadAvatar(id, isGroup, imagePath, width, height, scene, callback);
        },
        false);
}

void PauseBackgroundWriters(bool paused) {
    TellApp([&](AppDelegateBase& app) { app.PauseBackgroundWriters(paused); });
}

bool AreBackgroundWritersIdle() {
    // With no application there are no writers to wait for, so the answer is true; a false here
    // would keep a caller that polls for idleness waiting. AreBackgroundTransfersRunning asks the
    // opposite question and so falls back to false.
    return AskApp([](AppDelegateBase& app) { return app.AreBackgroundWritersIdle(); }, true);
}

bool AreBackgroundTransfersRunning() {
    return AskApp([](AppDelegateBase& app) { return app.AreBackgroundTransfersRunning(); }, false);
}

}  // namespace vqApp
