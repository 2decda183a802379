// The teaching-tool menu's modes with screens of their own, and the screens each mode keeps while the
// teacher works in another.
#include "features/teachtool/menu/CTeachToolMenu.h"

#include "app/public/vqAppSession.h"
#include "app/public/vqShellServices.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/teachtool/board/scene/CTTWhiteBoardScene.h"

#include <string>

using namespace cocos2d;

namespace {

enum ScreenCommand { kWhiteBoard = 1002, kHomework = 1008 };
enum { kWhiteBoardMode = 2, kHomeworkMode = 5 };

constexpr int kHomeworkAppId = 1166;

bool KeepsScreens(int mode) {
    return mode == 4 || mode == 5 || mode == 6 || mode == 10 || mode == 11 || mode == 13;
}

}  // namespace

bool CTeachToolMenu::RememberSceneStack() {
    if (!KeepsScreens(m_nMode))
        return false;
    if (m_nCurrentStack == m_nMode)
        m_nCurrentStack = 0;
    CCDirector* director = CCDirector::sharedDirector();
    const int count = director->getSceneStackCount();
    if (count <= 1)
        return false;
    ForgetSceneStack(m_nMode);
    std::vector<CCScene*>& stack = m_rememberedStacks[m_nMode];
    for (int level = 1; level < count; ++level) {
        CCScene* scene = director->getSceneStackLevelScene(level);
        scene->retain();
        stack.push_back(scene);
    }
    return true;
}

bool CTeachToolMenu::RestoreSceneStack(int mode) {
    RememberSceneStack();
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

bool CTeachToolMenu::ShowScene(CCScene* scene) {
    CCDirector* director = CCDirector::sharedDirector();
    if (!scene || director->getSceneStackTopScene() == scene)
        return false;
    RememberSceneStack();
    director->popToRootScene();
    director->pushScene(scene);
    return true;
}

int CTeachToolMenu::GetRememberedStackSize(int mode) const {
    auto found = m_rememberedStacks.find(mode);
    return found == m_rememberedStacks.end() ? 0 : static_cast<int>(found->second.size());
}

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
}

bool CTeachToolMenu::DoScreenCommand(int id, bool* done) {
    switch (id) {
        case kWhiteBoard:
            *done = OpenWhiteBoard();
            return true;
        case kHomework:
            *done = OpenHomework();
            return true;
        default:
            return false;
    }
}

bool CTeachToolMenu::OpenWhiteBoard() {
    if (m_nMode == kWhiteBoardMode) {
        AfterSwitch(false);
        return true;
    }
    if (!m_pWhiteBoardScene) {
        if (CTTWhiteBoardScene* board = CTTWhiteBoardScene::create()) {
            m_pWhiteBoardScene = CCScene::create();
            m_pWhiteBoardScene->addChild(board);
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
        GetShellServices().RunURI(link.c_str());
    }
    MarkSelected(kHomework);
    SetMenuMode(kHomeworkMode, false);
    LogAction(kHomework, 0, "");
    AfterSwitch(false);
    return true;
}
