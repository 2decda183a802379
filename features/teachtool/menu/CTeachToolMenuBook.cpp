// The teaching-tool menu's side of the electronic textbook: the class book it keeps to come back to and the
// book list it opens.
#include "features/teachtool/menu/CTeachToolMenu.h"

#include "app/public/vqAppEntry.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqClassBookScreen.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/teachtool/bars/CTTMenuBar.h"
#include "features/teachtool/bars/CTTMenuItem.h"
#include "features/teachtool/settings/CTTDrawInfo.h"

using namespace cocos2d;

namespace {

enum { kBook = 1003, kMouseTool = 2000, kDesktopMode = 1, kBookMode = 3, kBookListMode = 7 };
constexpr int kBookListAppId = 1209;

vqClassBookScreen* ScreenOf(CCScene* scene) {
    return scene ? dynamic_cast<vqClassBookScreen*>(scene->getUserObject()) : nullptr;
}

// The textbook keeps one list per login and moves it into every host it makes, the app dispatcher's too:
// a host whose list now sits in another one shows nothing.
bool LostItsScreen(CCScene* host) {
    auto* screen = dynamic_cast<CCNode*>(host->getUserObject());
    return screen && screen->getParent() != host;
}

}  // namespace

void CTeachToolMenu::EnterClassBook(CCScene* scene) {
    SetBookScene(scene);
    m_pDrawInfo->SetChanged();
    m_pDrawInfo->Save(true);
}

void CTeachToolMenu::LeaveClassBook(CCScene* scene) {
    if (!scene || scene != m_pClassBookScene)
        return;
    m_pClassBookScene->release();
    m_pClassBookScene = nullptr;
    // The textbook opens its books over its list; a book the menu brought back lies over the desktop.
    if (m_nMode == kBookMode)
        SetMenuMode(CCDirector::sharedDirector()->getSceneStackCount() > 2 ? kBookListMode : kDesktopMode,
                    false);
}

void CTeachToolMenu::SetBookScene(CCScene* scene) {
    if (scene != m_pClassBookScene) {
        if (scene)
            scene->retain();
        if (m_pClassBookScene)
            m_pClassBookScene->release();
        m_pClassBookScene = scene;
    }
    SetMenuMode(kBookMode, true);
    MarkSelected(kBook);
    MarkSelected(kMouseTool);
    if (vqClassBookScreen* screen = ScreenOf(scene))
        m_pDrawInfo->m_nBookId = static_cast<int64_t>(screen->GetBookIndexId());
}

uint64_t CTeachToolMenu::GetLastBookId() const {
    return static_cast<uint64_t>(m_pDrawInfo->m_nBookId);
}

bool CTeachToolMenu::IsShowingBook(uint64_t bookId) const {
    vqClassBookScreen* screen = ScreenOf(m_pClassBookScene);
    return bookId != 0 && screen && screen->GetBookIndexId() == bookId;
}

uint64_t CTeachToolMenu::GetCurrentIndexId() const {
    vqClassBookScreen* screen = ScreenOf(m_pClassBookScene);
    return screen ? screen->GetCurrentIndexId() : 0;
}

void CTeachToolMenu::HideItems(const std::vector<int>& ids) {
    for (int id : ids)
        SetItemState(id, CTTMenuItem::kHidden);
    for (CTTMenuBar* bar : m_bars)
        bar->Layout();
}

bool CTeachToolMenu::OpenBook() {
    if (m_nMode == kBookMode) {
        AfterSwitch(false);
        return true;
    }
    bool done = true;
    if (!vqApp::IsLoggedIn()) {
        SignInFallback();
    } else if (m_pClassBookScene) {
        if (ShowScene(m_pClassBookScene)) {
            SetMenuMode(kBookMode, true);
            MarkSelected(kBook);
        }
    } else {
        done = ShowBookList();
    }
    if (done)
        LogAction(kBook, 0, "");
    AfterSwitch(true);
    return done;
}

bool CTeachToolMenu::OpenBookList() {
    bool done = true;
    if (!vqApp::IsLoggedIn())
        SignInFallback();
    else
        done = ShowBookList();
    AfterSwitch(true);
    return done;
}

bool CTeachToolMenu::ShowBookList() {
    if (!EnsureBookListScene())
        return false;
    if (ShowScene(m_pBookListScene)) {
        SetMenuMode(kBookListMode, false);
        MarkSelected(kBook);
    }
    return true;
}

// Made through the textbook's own entry and kept for the login; made again when its list was moved away.
bool CTeachToolMenu::EnsureBookListScene() {
    if (m_pBookListScene && LostItsScreen(m_pBookListScene)) {
        m_pBookListScene->release();
        m_pBookListScene = nullptr;
    }
    if (m_pBookListScene)
        return true;
    if (!vqAppEntryFactories::IsRegistered(kBookListAppId))
        return false;
    vqAppEntry entry;
    entry.appId = kBookListAppId;
    entry.entry = "CBookListScene::sceneFromApp";
    m_pBookListScene = vqAppEntryFactories::Create(entry);
    if (m_pBookListScene)
        m_pBookListScene->retain();
    return m_pBookListScene != nullptr;
}

void CTeachToolMenu::ForgetBookScenes() {
    for (CCScene** scene : {&m_pClassBookScene, &m_pBookListScene}) {
        if (*scene)
            (*scene)->release();
        *scene = nullptr;
    }
}
