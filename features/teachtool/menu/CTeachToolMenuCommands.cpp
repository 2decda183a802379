// The teaching-tool menu's commands that need no screen of their own.
#include "features/teachtool/menu/CTeachToolMenu.h"

#include "app/public/AppLaunchDelegate.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppLaunch.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqClassLogServices.h"
#include "app/public/vqShellServices.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/teachtool/bars/CTTMenuBar.h"
#include "features/teachtool/bars/CTTMenuItem.h"
#include "features/teachtool/desktop/CWinForDraw.h"
#include "features/teachtool/launcher/CTeachTool.h"
#include "features/teachtool/launcher/vqTeachToolLaunch.h"
#include "runtime/CPlatformInterface.h"
#include "ui/scene/CVideoScene.h"
#include "ui/widgets/popups/vqAutoClearMsg.h"

#include <string>

using namespace cocos2d;

namespace {

// Runs commands by id through one switch, DoPlainCommand, which gives two answers: the return
// value tells whether the id was recognised, and done whether the command counts as carried out.
// The two differ for 5006, which is recognised but not done. Commands that change what is in front
// end in AfterSwitch, which lifts the main window and then the bars. The search for a showing
// video stands apart and only reads the director's scene stack.
enum PlainCommand {
    kSignIn = 1001,
    kPadCode = 1011,
    kBackToRoot = 2009,
    kStatisticsTool = 4000,
    kRedFlowersTool = 4001,
    kCountdownTool = 5000,
    kClassApp = 5011,
    kChangeUser = 4100,
    kAutoStart = 5003,
    kLessonStats = 1012,
};

constexpr int kClassAppId = 1311;

// Every id other than 4000 and 4001 yields 3, so this is meant for the three tool commands only:
// 4000 gives 1, 4001 gives 2 and 5000 gives 3.
int ToolOf(int command) {
    return command == kStatisticsTool ? 1 : command == kRedFlowersTool ? 2 : 3;
}

// Only direct children are looked at, not deeper ones. A null scene or one without a child array
// gives false.
bool HoldsVideo(CCNode* scene) {
    CCArray* children = scene ? scene->getChildren() : nullptr;
    for (unsigned i = 0; children && i < children->count(); ++i) {
        auto* screen = dynamic_cast<CEasyScene*>(children->objectAtIndex(i));
        if (screen && screen->pageAppId == CVideoScene::kPageId)
            return true;
    }
    return false;
}

}  // namespace

bool CTeachToolMenu::IsFullScreenVideoShowing() {
    CCDirector* director = CCDirector::sharedDirector();
    // Level 0 is left out, so with a single scene on the stack the answer is false without any
    // lookup.
    for (int level = 1; level < director->getSceneStackCount(); ++level)
        if (HoldsVideo(director->getSceneStackLevelScene(level)))
            return true;
    return false;
}

void CTeachToolMenu::AfterSwitch(bool hideDrawing) {
    // With only one scene on the stack the main window stays where it is. Otherwise the window
    // comes first and the bars second, because the other order would leave the bars behind the
    // window.
    if (CCDirector::sharedDirector()->getSceneStackCount() > 1) {
        GetPlatformInterface().BringMainWindowToFront();
        RaiseBars();
    }
    // The window is hidden, not released, so the mouse or pen command can show the same window
    // again.
    if (hideDrawing && m_pDrawWindow)
        m_pDrawWindow->Show(false);
}

void CTeachToolMenu::RaiseBars() {
    for (CTTMenuBar* bar : m_bars)
        bar->Raise();
}

// Once per lesson: an item that shows it disables itself.
void CTeachToolMenu::BeginLessonStats() {
    CTTMenuItem* item = FindItem(kLessonStats);
    // Only a disabled item stops the call; when the item is not found, the statistics still begin.
    if (item && item->m_nState == CTTMenuItem::kDisabled)
        return;
    SetItemState(kLessonStats, CTTMenuItem::kDisabled);
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    GetClassLogServices().BeginLessonStats(user ? user->m_nUserID : 0, GetClassId(), "", nullptr);
}

void CTeachToolMenu::ToggleAutoStart() {
    AppLaunchDelegate* launch = vqApp::GetLaunchDelegate();
    if (!launch)
        return;
    launch->IsAutoStartEnabled() ? launch->DisableAutoStart() : launch->EnableAutoStart();
    // The state is asked for again after the switch, so the item shows what the delegate now
    // reports even if the change did not take.
    SetItemState(kAutoStart, launch->IsAutoStartEnabled() ? CTTMenuItem::kSelected : CTTMenuItem::kNormal);
}

bool CTeachToolMenu::DoPlainCommand(int id, bool* done) {
    *done = true;
    switch (id) {
        case kSignIn:
            SignInFallback();
            return true;
        case 1010:
        case 4003:
        case 5009:
        case 5014:
        case 5015:
            AfterSwitch(false);
            return true;
        case kPadCode:
        case 4101:
            return true;
        case 4002:
            LogAction(id, 0, "");
            return true;
        case 5006:
            // The use is logged although the command is then reported as not done.
            LogAction(id, 0, "");
            *done = false;
            return true;
        case kBackToRoot:
            CCDirector::sharedDirector()->popToRootScene();
            return true;
        case kStatisticsTool:
        case kRedFlowersTool:
        case kCountdownTool:
            RestartWithLaunchOptions(vqTeachToolLaunch::ToolArguments(ToolOf(id), GetClassId()));
            LogAction(id, 0, "");
            return true;
        case kChangeUser:
            GetClassLogServices().EndLessonStats();
            // The lesson's statistics go first; the teacher changes user again once they are sent.
            if (!GetClassLogServices().StartLessonStatsUpload())
                SignInFallback();
            AfterSwitch(true);
            return true;
        case kAutoStart:
            ToggleAutoStart();
            return true;
        case kLessonStats:
            BeginLessonStats();
            return true;
        case kClassApp:
            // The flag is set before the link runs. While it stays set, further presses count as
            // done but open nothing.
            if (!m_bClassAppOpened) {
                m_bClassAppOpened = true;
                const std::string link = "vqshell://vqapp?appid=" + std::to_string(kClassAppId) +
                                         "&_reactParam=/?classid=" + std::to_string(GetClassId());
                GetShellServices().RunURI(link.c_str());
            }
            return true;
        default:
            *done = false;
            return false;
    }
}
