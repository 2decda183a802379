#include "app/launch/vqTeachToolLaunchDelegate.h"

#include "app/AppDelegateBase.h"
#include "app/launch/vqLaunchWaitingScene.h"
#include "app/public/vqShellServices.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCEGLView.h"
#include "engine/core/CCScene.h"
#include "os/AutoStart.h"
#include "os/Process.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqTextTables.h"

#include <atomic>

using namespace cocos2d;

namespace {

constexpr vqTeachToolMode kClassIDE = {5,
                                       1000,
                                       "@classideappname",
                                       "rur.ev.odivarur",
                                       "@msg_classide_confirm_content",
                                       "launchtype=5&landscape=90",
                                       "vqclasstools"};
constexpr vqTeachToolMode kBeiKeIDE = {6,
                                       1014,
                                       "@classideappname",
                                       "zoz.ir.arizozaz",
                                       "@msg_classide_confirm_content",
                                       "launchtype=6&landscape=90",
                                       "vqbeiketools"};
constexpr vqTeachToolMode kClasstools = {4,
                                         1001,
                                         "@classtoolsappname",
                                         "dur.iz.uzirezadir",
                                         "@msg_classtools_confirm_content",
                                         "launchtype=4&landscape=90",
                                         nullptr};

// The lesson-preparation home, opened without its buttons.
constexpr const char* kLessonPreparationURI = "vqshell://vqapp?appid=1324&_reactParam=/Home/{\"nobutton\":1}";
// What an earlier class-tools start may have left for the teaching tool.
constexpr const char* kSpecialParams[] = {"special_area_id", "special_school_id", "special_class_id",
                                          "special_user_id", "special_item_id"};

// Where the teaching tool finds the tool a class-tools start names.
constexpr const char* kItemUriParam = "special_item_uri";

std::atomic<bool> g_lessonPreparation{false};

}  // namespace

bool vqTeachToolLaunchDelegate::EnableAutoStart() {
    std::filesystem::path program = os::Process::executablePath();
    if (!m_mode.autoStartName || program.empty())
        return false;
    std::string error;
    if (os::AutoStart().enable(m_mode.autoStartName, program, {m_mode.launchText}, &error))
        return true;
    CCLog("cannot start %s at login: %s", m_mode.autoStartName, error.c_str());
    return false;
}

bool vqTeachToolLaunchDelegate::DisableAutoStart() {
    std::string error;
    return m_mode.autoStartName && os::AutoStart().disable(m_mode.autoStartName, &error);
}

bool vqTeachToolLaunchDelegate::IsAutoStartEnabled() {
    std::filesystem::path program = os::Process::executablePath();
    return m_mode.autoStartName && !program.empty() &&
           os::AutoStart().isEnabled(m_mode.autoStartName, program, {m_mode.launchText});
}

const char* vqTeachToolLaunchDelegate::GetWindowTitle() {
    m_strTitleText = GetRscString(m_mode.titleKey, "");
    return m_strTitleText.c_str();
}

const char* vqTeachToolLaunchDelegate::GetDisplayTitle() {
    m_strDisplayTitle = m_strTitleText;
    return m_strDisplayTitle.c_str();
}

const char* vqTeachToolLaunchDelegate::GetShellConfirmText() {
    return GetMsgString(m_mode.confirmKey, "");
}

void vqTeachToolLaunchDelegate::Restart() {
    RestartWith(m_mode.launchText);
}

bool vqTeachToolLaunchDelegate::GetLaunchLogin(vqLaunchLogin* login) {
    AppDelegateBase* app = GetAppDelegateBase();
    CUserLoginInfo* user = app ? app->GetLoginUserInfo() : nullptr;
    if (!user || user->m_strLoginName.empty() || user->m_strLoginToken.empty())
        return false;
    login->mode = 1;
    login->loginName = user->m_strLoginName;
    login->token = user->m_strLoginToken;
    return true;
}

void vqTeachToolLaunchDelegate::PrepareIM() {
    if (AppDelegateBase* app = GetAppDelegateBase())
        app->GetSessionState().startCommandLogin = true;
}

void vqTeachToolLaunchDelegate::ShowWindowAndLogin() {
    if (CCEGLView* view = CCDirector::sharedDirector()->getOpenGLView())
        view->showWindow(true);
    AppDelegateBase* app = GetAppDelegateBase();
    if (m_pLaunchScene && app && !app->IsLoggedIn())
        GetShellServices().StartLogin(m_pLaunchScene, vqLaunchLogin());
}

bool vqTeachToolLaunchDelegate::ShowLaunchWaitingScene() {
    if (!EnsureWaitingScene())
        return false;
    GetShellServices().OnLoginDone(m_pLaunchScene);
    return true;
}

bool vqTeachToolLaunchDelegate::OnLaunchCompleted() {
    BeforeTeachTool();
    const bool opened = GetShellServices().LaunchTeachTool();
    AfterTeachTool();
    AppLaunchDelegate::OnLaunchCompleted();
    // The process was started for that tool alone: without it the user is told, not left waiting.
    auto* waiting = dynamic_cast<vqLaunchWaitingScene*>(vqLaunchScene::Of(m_pLaunchScene));
    if (!opened && waiting)
        waiting->TellToolMissing();
    return true;
}

vqClassIDEAppLaunchDelegate::vqClassIDEAppLaunchDelegate() : vqTeachToolLaunchDelegate(kClassIDE) {}

vqBeiKeIDEAppLaunchDelegate::vqBeiKeIDEAppLaunchDelegate() : vqTeachToolLaunchDelegate(kBeiKeIDE) {}

bool vqBeiKeIDEAppLaunchDelegate::IsLessonPreparation() {
    return g_lessonPreparation;
}

void vqBeiKeIDEAppLaunchDelegate::BeforeTeachTool() {
    g_lessonPreparation = true;
}

void vqBeiKeIDEAppLaunchDelegate::AfterTeachTool() {
    GetShellServices().RunURI(kLessonPreparationURI);
}

vqClasstoolsAppLaunchDelegate::vqClasstoolsAppLaunchDelegate() : vqTeachToolLaunchDelegate(kClasstools) {}

// The global table would otherwise point into the freed param.
vqClasstoolsAppLaunchDelegate::~vqClasstoolsAppLaunchDelegate() {
    if (GetGlobalParam(kItemUriParam) == static_cast<const void*>(m_strLaunchParam.c_str()))
        RemoveGlobalParam(kItemUriParam);
}

// The global table does not own its values: the param lives as long as this delegate.
void vqClasstoolsAppLaunchDelegate::BeforeTeachTool() {
    if (m_strLaunchParam.empty())
        return;
    for (const char* name : kSpecialParams)
        RemoveGlobalParam(name);
    SetGlobalParam(kItemUriParam, const_cast<char*>(m_strLaunchParam.c_str()));
}
