/*
 * Launch reads the link left in a global parameter and takes the first path that fits: one tool, a
 * hand-over to another process, closing the menu, or a new menu. The menu and its holder live in
 * file-wide pointers, so there is one of each at a time; the menu is replaced at a new launch
 * while the holder stays. Leaving for the client goes through the scheduler and ends in the same
 * CloseMenu as quitting does.
 */
#include "features/teachtool/launcher/CTeachTool.h"

#include "app/public/vqAppDispatch.h"
#include "app/public/vqClassroomToolServices.h"
#include "app/public/vqShellServices.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCEGLView.h"
#include "engine/core/CCScheduler.h"
#include "features/teachtool/launcher/vqTeachToolHandOver.h"
#include "features/teachtool/launcher/vqTeachToolLaunch.h"
#include "features/teachtool/menu/CTeachToolMenu.h"
#include "os/Process.h"
#include "runtime/CGlobalEvent.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "ui/scene/CCommonScene.h"

#include <cstdio>

using namespace cocos2d;

namespace {

constexpr int kStatisticsAppId = 1307;
constexpr const char* kItemUriParam = "special_item_uri";

CTeachTool* g_holder = nullptr;
CTeachToolMenu* g_menu = nullptr;
std::vector<std::string> g_arguments;
bool g_argumentsSet = false;

std::vector<std::string> programArguments() {
    return g_argumentsSet ? g_arguments : os::Process::ownArguments();
}

// Tool 1 opens through a shell link, tools 2 and 3 as scenes of this process. An id outside 1 to 3
// returns false, but the class id has been stored by then.
bool openSingleTool(const vqTeachToolLaunch& launch) {
    SetGlobalParam("classtool_classid", GlobalParamInt(launch.classId));
    CPlatformInterface& platform = GetPlatformInterface();
    CCSize work = platform.GetWorkAreaSize();
    CCSize wanted = vqTeachToolLaunch::WantedToolSize(launch.toolId, work.height);
    auto resize = [&] {
        CCEGLView* view = CCEGLView::sharedOpenGLView();
        CCSize current = view ? view->getFrameSize() : CCSize();
        if (vqTeachToolLaunch::NeedsResize(launch.toolId, current, wanted))
            platform.ResizeGLView(false, static_cast<int>(wanted.width), static_cast<int>(wanted.height));
    };
    if (launch.toolId == 1) {
        resize();
        char uri[128];
        std::snprintf(uri, sizeof(uri), "vqshell://vqapp?appid=%d&_reactParam=/home/{class_id:%d}",
                      kStatisticsAppId, launch.classId);
        GetShellServices().RunURI(uri);
        return true;
    }
    if (launch.toolId != 2 && launch.toolId != 3)
        return false;
    resize();
    CCScene* scene = launch.toolId == 2 ? vqApp::CreateGiveRedFlowersScene()
                                        : GetClassroomToolServices().CreateCountDownScene();
    // Checked before the stack is touched, so a scene that cannot be made leaves the current
    // screens in place.
    if (!scene)
        return false;
    CCDirector* director = CCDirector::sharedDirector();
    // Going back to the root first keeps an earlier tool's scene from staying under the new one.
    director->popToRootScene();
    director->pushScene(scene);
    return true;
}

// A running menu is asked only when a class test is wanted. If it takes the test, the result is
// false, because nothing was opened here; otherwise a new process is started.
bool handOver(const vqTeachToolLaunch& launch) {
    if (launch.startTest && vqTeachToolHandOver::AskRunningMenuForClassTest())
        return false;
    return RestartWithLaunchOptions(vqTeachToolLaunch::HandOverArguments(launch.startTest != 0));
}

}  // namespace

CTeachTool* CTeachTool::create() {
    auto* tool = new CTeachTool();
    tool->autorelease();
    return tool;
}

// The menu's windows and threads go while the engine still runs.
void CTeachTool::OnQuitEvent(int, void*, void*, void*) {
    CloseMenu();
}

void CTeachTool::SetArguments(std::vector<std::string> arguments) {
    g_arguments = std::move(arguments);
    g_argumentsSet = true;
}

// Close runs before the release, so the bars, timers and listeners go even if something else still
// holds a reference. With the pointer cleared, a second call does nothing.
void CTeachTool::CloseMenu() {
    if (g_menu) {
        g_menu->Close();
        g_menu->release();
    }
    g_menu = nullptr;
}

// The holder is the timer's target because it outlives the menu that OnLeave closes. Without a
// holder no menu was ever started here, and nothing happens.
void CTeachTool::LeaveToClient() {
    if (!g_holder)
        return;
    CCDirector::sharedDirector()->getScheduler()->scheduleSelector(schedule_selector(CTeachTool::OnLeave),
                                                                   g_holder, 0, 0, 0, false);
}

void CTeachTool::OnLeave(float) {
    CCDirector::sharedDirector()->getScheduler()->unscheduleSelector(schedule_selector(CTeachTool::OnLeave), this);
    CloseMenu();
    // The tools' screens took the whole work area: the client's window gets back the shape it began with.
    CCSize size;
    int mode = 0;
    if (CCommonScene::GetFirstWindow(&size, &mode))
        CCommonScene::ResizeMainWindow(size, mode, false);
    if (CCEGLView* view = CCEGLView::sharedOpenGLView())
        view->showWindow(true);
    vqApp::ShowMainScene();
}

bool CTeachTool::Launch() {
    const char* link = static_cast<const char*>(GetGlobalParam(kItemUriParam));
    // Whether a menu runs is read before CloseMenu below; asked later, the answer would let
    // fromlobby through and start another process instead of renewing the menu.
    vqTeachToolLaunch launch =
        vqTeachToolLaunch::Read(link, CTeachToolMenu::GetCurrent() != nullptr, programArguments());
    // The tool id outranks the rest: a link with tool_id=2 and mode=2 opens tool 2 and closes no
    // menu.
    if (launch.toolId != 0)
        return openSingleTool(launch);
    if (launch.fromLobby != 0)
        return handOver(launch);
    // The old menu goes in both remaining cases, so this launcher never owns two; mode 2 ends
    // here.
    CloseMenu();
    if (launch.mode == 2)
        return true;
    if (!g_holder) {
        g_holder = CTeachTool::create();
        if (!g_holder)
            return false;
        // create returns an autoreleased object, so this reference is what keeps the holder for
        // the run.
        g_holder->retain();
    }
    g_holder->m_bStartTest = launch.startTest != 0;
    g_menu = new CTeachToolMenu();
    g_menu->Init();
    // The test needs a class; without one the menu comes up alone.
    if (g_menu->GetClassId() != 0 && g_holder->m_bStartTest)
        GetClassroomToolServices().OpenClassTest(0, true);
    CGlobalEvent::AddListener(vqEvents::kQuitting, 0, g_holder, globalevent_selector(CTeachTool::OnQuitEvent),
                              nullptr);
    return true;
}

bool RestartWithLaunchOptions(const std::vector<std::string>& arguments) {
    if (GetPlatformInterface().RestartSelf(arguments))
        return true;
    CCLog("cannot start the teaching tools' process");
    return false;
}
