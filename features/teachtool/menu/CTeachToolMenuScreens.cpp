// The teaching-tool menu's modes with screens of their own, and the screens each mode keeps while the
// teacher works in another.
#include "features/teachtool/menu/CTeachToolMenu.h"

#include "app/public/vqAppLaunch.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqClassroomToolServices.h"
#include "app/public/vqSessionDataServices.h"
#include "app/public/vqShellServices.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/teachtool/board/scene/CTTWhiteBoardScene.h"

#include "ui/widgets/popups/vqAutoClearMsg.h"

#include <string>

using namespace cocos2d;

namespace {

enum ScreenCommand {
    kWhiteBoard = 1002,
    kBook = 1003,
    kBookList = 3000,
    kLessonPreparation = 1004,
    kHomework = 1008,
    kExamReport = 3100,
    kExam = 3101,
    kClassTest = 3102
};
enum { kWhiteBoardMode = 2, kLessonPreparationMode = 4, kHomeworkMode = 5, kClassTestMode = 6 };
enum { kExamReportMode = 10, kExamMode = 11 };

constexpr int kHomeworkAppId = 1166;
constexpr int kLessonPreparationAppId = 1324;
constexpr int kLessonAppId = 1069;
// The web pages the exam tools run in: the class test's, and the keypad quiz's reports and exams.
constexpr int kClassTestPageAppId = 1205;
constexpr int kKeypadPageAppId = 1289;

// Why a tool's home did not open: its pages are missing from the user's apps, or the tool itself
// refused on this computer.
const char* ToolRefusal(int pageApp) {
    return GetShellServices().FindAppInfo(pageApp) ? "@ct_tool_unavailable" : "@ct_tool_app_missing";
}

const char* ExamToolRefusal(int command) {
    return ToolRefusal(command == kClassTest ? kClassTestPageAppId : kKeypadPageAppId);
}

// Opens a tool's app by its link; a refused link says why, on the notice window while the tools are up.
void OpenToolApp(int app, const std::string& link) {
    if (!GetShellServices().RunURI(link.c_str()))
        ShowAutoClearMsg(ToolRefusal(app));
}

// The exam tools keep one of their three modes' screens: entering one forgets the other two.
struct ExamMode {
    int command;
    int mode;
    int others[2];
};
constexpr ExamMode kExamModes[] = {
    {kExamReport, kExamReportMode, {kExamMode, kClassTestMode}},
    {kExam, kExamMode, {kExamReportMode, kClassTestMode}},
    {kClassTest, kClassTestMode, {kExamReportMode, kExamMode}},
};

bool HasSchool() {
    return GetSessionDataServices().GetSchoolZoneId() != 0;
}

// Mode 2 is absent because m_pWhiteBoardScene holds its single scene instead. A mode missing here
// loses its screens when another one pops the stack to the root.
bool KeepsScreens(int mode) {
    return mode == 4 || mode == 5 || mode == 6 || mode == 10 || mode == 11 || mode == 13;
}

}  // namespace

// Files the director's screens under m_nMode, so it has to run before SetMenuMode changes that
// mode and before anything pops the stack. The return value tells whether a list was stored.
bool CTeachToolMenu::RememberSceneStack() {
    if (!KeepsScreens(m_nMode))
        return false;
    if (m_nCurrentStack == m_nMode)
        m_nCurrentStack = 0;
    CCDirector* director = CCDirector::sharedDirector();
    const int count = director->getSceneStackCount();
    // With only the root on the stack there is nothing to keep, and a list filed earlier for this
    // mode stays as it was.
    if (count <= 1)
        return false;
    // The old list goes first, so each mode has one list. Scenes that are in both the old list and
    // the director's stack survive the release because the director still holds them.
    ForgetSceneStack(m_nMode);
    std::vector<CCScene*>& stack = m_rememberedStacks[m_nMode];
    // Level 0 is the root screen, which stays on the stack and is not filed. With a count of 3,
    // levels 1 and 2 are kept, lowest first, which is the order PushSceneStack pushes them in.
    for (int level = 1; level < count; ++level) {
        CCScene* scene = director->getSceneStackLevelScene(level);
        // This reference keeps the scene alive once popToRootScene drops the director's own;
        // ForgetSceneStack gives it back.
        scene->retain();
        stack.push_back(scene);
    }
    return true;
}

// The screens of the mode being left are filed first, since PushSceneStack pops them. False means
// that the new mode has no kept screens and the caller must open its home.
bool CTeachToolMenu::RestoreSceneStack(int mode) {
    RememberSceneStack();
    return PushSceneStack(mode);
}

// The mode becomes the current stack even when nothing is kept for it. In that case the director
// is left alone, so callers pop to the root themselves. After a push the list keeps its
// references, and the same screens can be filed again later.
bool CTeachToolMenu::PushSceneStack(int mode) {
    m_nCurrentStack = mode;
    const std::vector<CCScene*>& stack = m_rememberedStacks[mode];
    if (stack.empty())
        return false;
    CCDirector* director = CCDirector::sharedDirector();
    director->popToRootScene();
    for (CCScene* scene : stack)
        director->pushScene(scene);
    return true;
}

// False for a null scene or one already on top, and then nothing is popped or filed.
bool CTeachToolMenu::ShowScene(CCScene* scene) {
    CCDirector* director = CCDirector::sharedDirector();
    if (!scene || director->getSceneStackTopScene() == scene)
        return false;
    RememberSceneStack();
    director->popToRootScene();
    director->pushScene(scene);
    return true;
}

// Looks up with find, because operator[] would add an empty list for each mode asked about.
int CTeachToolMenu::GetRememberedStackSize(int mode) const {
    auto found = m_rememberedStacks.find(mode);
    return found == m_rememberedStacks.end() ? 0 : static_cast<int>(found->second.size());
}

// Gives back the references taken in RememberSceneStack. The emptied list stays in the map, so
// ForgetSceneStacks can call this while it walks the map.
void CTeachToolMenu::ForgetSceneStack(int mode) {
    auto found = m_rememberedStacks.find(mode);
    if (found == m_rememberedStacks.end())
        return;
    for (CCScene* scene : found->second)
        scene->release();
    found->second.clear();
}

void CTeachToolMenu::ForgetSceneStacks() {
    for (auto& [mode, stack] : m_rememberedStacks)
        ForgetSceneStack(mode);
    m_nCurrentStack = 0;
    if (m_pWhiteBoardScene)
        m_pWhiteBoardScene->release();
    m_pWhiteBoardScene = nullptr;
    ForgetBookScenes();
}

// The return value says whether the id belongs to this group, while *done carries the opener's
// result. For an id that is not handled here *done is left untouched.
bool CTeachToolMenu::DoScreenCommand(int id, bool* done) {
    switch (id) {
        case kWhiteBoard:
            *done = OpenWhiteBoard();
            return true;
        case kHomework:
            *done = OpenHomework();
            return true;
        case kLessonPreparation:
            *done = OpenLessonPreparation();
            return true;
        case kBook:
            *done = OpenBook();
            return true;
        case kBookList:
            *done = OpenBookList();
            return true;
        default:
            break;
    }
    // The exam commands come from the table: 3101 opens mode 11 and names modes 10 and 6 as the
    // ones to forget.
    for (const ExamMode& exam : kExamModes)
        if (exam.command == id) {
            *done = OpenExamMode(exam.command, exam.mode, exam.others);
            return true;
        }
    return false;
}

// The checks run in this order so that the user gets one response: silence when the mode is
// already open, the sign-in fallback when signed out, and the notice only for a signed-in user
// whose school zone is 0.
bool CTeachToolMenu::CanOpenSchoolMode(int mode) {
    if (m_nMode == mode)
        return false;
    if (!vqApp::IsLoggedIn()) {
        SignInFallback();
        return false;
    }
    if (!HasSchool()) {
        ShowAutoClearMsg("@ct_noschool");
        return false;
    }
    return true;
}

// Returns true even when the mode was refused, and AfterSwitch runs on both paths. A link that
// fails to run still switches the mode; the user sees the notice over the root screen.
bool CTeachToolMenu::OpenLessonPreparation() {
    if (CanOpenSchoolMode(kLessonPreparationMode)) {
        if (!RestoreSceneStack(kLessonPreparationMode)) {
            CCDirector::sharedDirector()->popToRootScene();
            // With app 1324 and chapter 42 the link ends in "appid=1324&_reactParam=/home/42";
            // chapter 0 leaves the parameter off.
            const int app = vqApp::IsLessonPreparation() ? kLessonPreparationAppId : kLessonAppId;
            std::string link = "vqshell://vqapp?appid=" + std::to_string(app);
            // The lesson of the chapter the class book shows.
            if (const uint64_t chapter = GetCurrentIndexId())
                link += "&_reactParam=/home/" + std::to_string(chapter);
            OpenToolApp(app, link);
        }
        MarkSelected(kLessonPreparation);
        SetMenuMode(kLessonPreparationMode, false);
        LogAction(kLessonPreparation, 0, "");
    }
    AfterSwitch(false);
    return true;
}

bool CTeachToolMenu::OpenExamMode(int command, int mode, const int (&others)[2]) {
    if (CanOpenSchoolMode(mode)) {
        // Filing comes before forgetting: going from mode 10 to 11 files the screens under 10, and
        // the loop then drops them. In the other order the screens of mode 10 would stay kept
        // beside those of 11.
        RememberSceneStack();
        for (int other : others)
            ForgetSceneStack(other);
        if (!PushSceneStack(mode)) {
            CCDirector::sharedDirector()->popToRootScene();
            const bool opened =
                command == kClassTest
                    ? OpenClassTest()
                    : GetClassroomToolServices().OpenKeypadApp(command == kExamReport ? 0 : 1);
            if (!opened)
                ShowAutoClearMsg(ExamToolRefusal(command));
        }
        MarkSelected(command);
        SetMenuMode(mode, false);
        LogAction(command, 0, "");
    }
    AfterSwitch(false);
    return true;
}

bool CTeachToolMenu::OpenWhiteBoard() {
    if (m_nMode == kWhiteBoardMode) {
        AfterSwitch(false);
        return true;
    }
    // The scene is built on first use and shown again afterwards, so the board's content outlasts
    // a switch to another mode. If the board cannot be created the member stays null, ShowScene
    // refuses it and the mode does not change.
    if (!m_pWhiteBoardScene) {
        if (CTTWhiteBoardScene* board = CTTWhiteBoardScene::create()) {
            m_pWhiteBoardScene = CCScene::create();
            m_pWhiteBoardScene->addChild(board);
            // CCScene::create returns an autoreleased object, so the member needs a reference of
            // its own, which ForgetSceneStacks releases.
            m_pWhiteBoardScene->retain();
        }
    }
    if (ShowScene(m_pWhiteBoardScene)) {
        SetMenuMode(kWhiteBoardMode, true);
        MarkSelected(kWhiteBoard);
    }
    LogAction(kWhiteBoard, 0, "");
    AfterSwitch(true);
    return true;
}

// Asks only for a signed-in user. CanOpenSchoolMode is not used, so an account without a school
// zone gets in as well.
bool CTeachToolMenu::OpenHomework() {
    if (m_nMode == kHomeworkMode) {
        AfterSwitch(false);
        return true;
    }
    if (!vqApp::IsLoggedIn()) {
        SignInFallback();
        AfterSwitch(false);
        return true;
    }
    if (!RestoreSceneStack(kHomeworkMode)) {
        CCDirector::sharedDirector()->popToRootScene();
        const std::string link =
            "vqshell://vqapp?appid=" + std::to_string(kHomeworkAppId) + "&_reactParam=/?from_teach_tool=1";
        OpenToolApp(kHomeworkAppId, link);
    }
    MarkSelected(kHomework);
    SetMenuMode(kHomeworkMode, false);
    LogAction(kHomework, 0, "");
    AfterSwitch(false);
    return true;
}
