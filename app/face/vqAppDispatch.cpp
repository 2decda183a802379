/*
 * Passes application-wide commands and questions to the object that handles them: the application
 * itself, its launch questions and start URIs, or the shell and red flower services. Questions
 * about the application fall back to false, 0 or an empty string when it is absent, and orders are
 * dropped. The shell and red flower calls do not check for the application here.
 */
#include "app/public/vqAppDispatch.h"

#include "app/face/vqAppFace.h"
#include "app/public/vqShellServices.h"
#include "app/public/CAppInfo.h"
#include "app/public/vqRedFlowerServices.h"

namespace vqApp {

bool ShowMainScene() {
    return AskApp([](AppDelegateBase& app) { return app.ShowMainScene(); }, false);
}

void QuitApp() {
    TellApp([](AppDelegateBase& app) { app.QuitApp(); });
}

bool AllowsSelfQuit() {
    return AskApp([](AppDelegateBase& app) { return app.GetLaunchQuestions().AllowsSelfQuit(); }, false);
}

std::string GetAppLogoResource(int appId) {
    return AskApp([&](AppDelegateBase& app) { return app.GetAppLogoResource(appId); }, std::string());
}

std::optional<int> GetAppVersion(int appId) {
    CAppInfo* info = GetShellServices().FindAppInfo(appId);
    // An unknown app gives nullopt, which keeps it apart from a known app whose version is 0.
    // GetInstalledAppVersion below has no such distinction: 0 is also its answer without an
    // application.
    return info ? std::optional<int>(info->m_nVersion) : std::nullopt;
}

int GetInstalledAppVersion(const std::string& launchUri) {
    return AskApp([&](AppDelegateBase& app) { return app.GetInstalledAppVersion(launchUri); }, 0);
}

bool AllowsManualInstall() {
    return AskApp([](AppDelegateBase& app) { return app.GetLaunchQuestions().AllowsManualInstall(); }, false);
}

bool IsClassBoardMode() {
    return AskApp([](AppDelegateBase& app) { return app.GetLaunchQuestions().IsClassBoardMode(); }, false);
}

bool OpenURL(const char* uri, vqUriOrigin origin) {
    return AskApp([&](AppDelegateBase& app) { return app.OpenURL(uri, origin); }, false);
}

void SetCurrentApp(int appId) {
    TellApp([&](AppDelegateBase& app) { app.SetCurrentApp(appId); });
}

int CurrentWaitTicket() {
    return AskApp([](AppDelegateBase& app) { return app.GetStartUris().CurrentWaitTicket(); }, 0);
}

// The ticket names the wait being answered, so a caller takes it from CurrentWaitTicket beforehand
// and passes it back here with the result.
void SetWaitResultFor(int ticket, int code, const std::string& text) {
    TellApp([&](AppDelegateBase& app) { app.GetStartUris().SetWaitResultFor(ticket, code, text.c_str()); });
}

cocos2d::CCScene* CreateGiveRedFlowersScene() {
    return GetRedFlowerServices().CreateGiveRedFlowersScene();
}

cocos2d::CCScene* CreateRedFlowerScene(int classId, const std::vector<int>& studentIds, const char* reason) {
    // A null reason becomes an empty string before it is handed on.
    return GetRedFlowerServices().CreateRedFlowerScene(classId, studentIds, reason ? reason : "");
}

}  // namespace vqApp
