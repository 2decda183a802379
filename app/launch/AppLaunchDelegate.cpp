#include "app/public/AppLaunchDelegate.h"

#include "app/AppDelegateBase.h"
#include "app/public/vqLaunchTypes.h"
#include "ui/scene/vqAdServices.h"
#include "runtime/CPlatformInterface.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCEGLView.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCScene.h"
#include "os/Process.h"
#include "runtime/vqJumpList.h"
#include "runtime/vqTextTables.h"

#include <unistd.h>

#include <climits>
#include <vector>

using namespace cocos2d;

AppLaunchDelegate::AppLaunchDelegate() {
    if (AppDelegateBase* app = GetAppDelegateBase())
        m_strShortName = app->GetAppShortName();
}

// The launch scene hands itself back before it goes; the delegate never owns it at this point.
AppLaunchDelegate::~AppLaunchDelegate() {
    m_pLaunchScene = nullptr;
}

AppLaunchDelegate* AppLaunchDelegate::Create(vqJson* options) {
    int type = options ? options->getInt("launchtype", 0) : 1;
    AppLaunchDelegate* delegate = nullptr;
    if (type == 1)
        delegate = new AppLaunchDelegate();
    else if (vqLaunchType mode = vqLaunchTypes::Find(type); mode.makeDelegate)
        delegate = mode.makeDelegate();
    if (!delegate)
        return nullptr;
    if (!delegate->Init(options)) {
        delegate->release();
        return nullptr;
    }
    delegate->autorelease();
    return delegate;
}

bool AppLaunchDelegate::Init(vqJson* options) {
    m_strLaunchParam = options ? options->getString("param", "") : "";
    return true;
}

bool AppLaunchDelegate::ShowLaunchScene() {
    CCScene* scene = GetAdServices().ShowLaunchScene();
    if (!scene)
        return false;
    KeepLaunchScene(scene);
    return true;
}

void AppLaunchDelegate::KeepLaunchScene(CCScene* scene) {
    scene->retain();
    if (m_pLaunchScene)
        m_pLaunchScene->release();
    m_pLaunchScene = scene;
}

void AppLaunchDelegate::OnLaunchSceneReleased(CCScene* scene) {
    if (!scene || scene != m_pLaunchScene)
        return;
    m_pLaunchScene = nullptr;
    scene->release();
}

void AppLaunchDelegate::OnLaunchStateChanged(int state) {
    if (auto* listener = dynamic_cast<vqLaunchStateListener*>(m_pLaunchScene))
        listener->OnLaunchStateChanged(state);
}

const char* AppLaunchDelegate::GetWindowTitle() {
    m_strTitleText = GetRscString("@appchinesename", "");
    return m_strTitleText.c_str();
}

const char* AppLaunchDelegate::GetWindowClassName() {
    AppDelegateBase* app = GetAppDelegateBase();
    return app ? app->GetAppIdentifier() : "";
}

const char* AppLaunchDelegate::GetDisplayTitle() {
    AppDelegateBase* app = GetAppDelegateBase();
    CUserLoginInfo* user = app && app->IsLoggedIn() ? app->GetLoginUserInfo() : nullptr;
    m_strDisplayTitle = user ? m_strTitleText + ":" + user->m_strUserName : m_strTitleText;
    return m_strDisplayTitle.c_str();
}

const char* AppLaunchDelegate::GetShellConfirmText() {
    return GetMsgString("@msg_shell_confirm_content", "");
}

bool AppLaunchDelegate::ReadShellSkins(vqJson* shell) {
    std::vector<std::uint8_t> bytes;
    CCFileUtils* files = CCFileUtils::sharedFileUtils();
    if (!files->getFileBytes(files->fullPathForFilename("ui/shell/shell.json"), bytes))
        return false;
    std::string text(bytes.begin(), bytes.end());
    return shell->parse(text.c_str());
}

void AppLaunchDelegate::StoreSkinAndRestart(const char* key, int value) {
    AppDelegateBase* app = GetAppDelegateBase();
    if (!app || !app->GetShareSettings())
        return;
    app->GetShareSettings()->setChildInt("Skin", key, value);
    app->SaveShareSettings();
    Restart();
}

void AppLaunchDelegate::SelectSkin(int index) {
    vqJson shell;
    if (index < 0 || !ReadShellSkins(&shell) || shell.getInt("SkinCount", 0) < index)
        return;
    StoreSkinAndRestart("CurSkinIndex", index);
}

void AppLaunchDelegate::ToggleScaleSkin() {
    vqJson shell;
    AppDelegateBase* app = GetAppDelegateBase();
    if (!app || !app->GetShareSettings() || !ReadShellSkins(&shell))
        return;
    // A hand-edited document may hold the one value that has no negation; it counts as the default.
    int current = app->GetShareSettings()->getChildInt("Skin", "ScaleSkinType", 0);
    StoreSkinAndRestart("ScaleSkinType", current == INT_MIN ? 0 : -current);
}

void AppLaunchDelegate::Restart() {
    RestartWith(nullptr);
}

// The new process waits for this one to end before it starts.
void AppLaunchDelegate::RestartWith(const char* launchText) {
    std::vector<std::string> args{"/processID:" + std::to_string(static_cast<unsigned>(getpid()))};
    if (launchText)
        args.emplace_back(launchText);
    GetPlatformInterface().RestartSelf(args);
    if (AppDelegateBase* app = GetAppDelegateBase())
        app->QuitApp();
}

void AppLaunchDelegate::RunScene(CCScene* scene, bool toRoot) {
    CCDirector* director = CCDirector::sharedDirector();
    if (director->getSceneStackCount() == 0) {
        director->runWithScene(scene);
        return;
    }
    if (toRoot)
        director->popToRootScene();
    director->replaceScene(scene);
}

void AppLaunchDelegate::ShowWindowAndLogin() {
    AppDelegateBase* app = GetAppDelegateBase();
    if (!app)
        return;
    app->Logout(false, false, false);
    app->ShowLoginScene(true, false, nullptr, nullptr, nullptr, false, nullptr);
}

bool AppLaunchDelegate::GetOrientation(CCEGLView*, bool, bool*, int*) {
    return false;
}

void AppLaunchDelegate::ShowMainWindow(CCEGLView* view) {
    if (view)
        view->showWindow(true);
}

void AppLaunchDelegate::GetVersionKey(std::string* out, const char* platformName) {
    if (out)
        *out = std::string("vqApp_Version_") + (platformName ? platformName : "");
}

bool AppLaunchDelegate::HandleCommand(int, const char*) {
    return false;
}

bool AppLaunchDelegate::HandleDeviceEvent(int) {
    return false;
}

void AppLaunchDelegate::OnDeviceSignal(int, int, int) {}

void AppLaunchDelegate::CancelRequestsOf(CCObject*) {}

std::string AppLaunchDelegate::BuildJumpListTasks() {
    struct Task {
        const char* showName;
        const char* param;
        int icon;
    };
    static constexpr Task kTasks[] = {
        {"vqshellapprunname", "", 0},
        {"classtoolsapprunname", "launchtype=4&landscape=90", 2},
        {"classideapprunname", "launchtype=5&landscape=90", 1},
    };
    std::string program = os::Process::executablePath().string();
    std::string folder = os::Process::executableFolder().string();
    vqJson tasks;
    for (const Task& task : kTasks) {
        auto* item = new vqJson();
        item->setString("showname", GetRscString((std::string("@") + task.showName).c_str(), task.showName));
        item->setStdString("program", program);
        item->setStdString("workpath", folder);
        item->setString("param", task.param);
        item->setInt("icon", task.icon);
        tasks.appendObjectToArray(nullptr, item, true);
    }
    std::string text;
    tasks.toString(&text);
    return text;
}

bool AppLaunchDelegate::OnLaunchCompleted() {
    SetJumpListTasks(BuildJumpListTasks().c_str());
    return false;
}
