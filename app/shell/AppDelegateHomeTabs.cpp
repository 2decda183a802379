// The four home tabs of the shell's application object.

#include "app/public/vqAppEntry.h"
#include "app/public/vqChatServices.h"
#include "app/public/vqContactsServices.h"
#include "app/public/vqHomePageActions.h"
#include "app/public/vqHomeServices.h"
#include "app/shell/AppDelegate.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"

namespace {

constexpr int kHomePageTab = 0;
constexpr int kChatTab = 1;
constexpr int kContactsTab = 2;
constexpr int kMeTab = 3;
constexpr int kMySetupAppId = 14;

}  // namespace

// The base class handles the command first; only afterwards may the home tab come forward.
void AppDelegate::OnWindowCommand(int message, intptr_t parameter) {
    AppDelegateBase::OnWindowCommand(message, parameter);
    // Message 0x111 counts only with parameter 1000 or 1001, while 1226 counts with whatever
    // parameter it carries.
    const bool showsHome = (message == 0x111 && (parameter == 1000 || parameter == 1001)) || message == 1226;
    if (showsHome && IsLoggedIn() && cocos2d::CCDirector::sharedDirector()->getOpenGLView())
        SwitchHomeTab(kHomePageTab);
}

bool AppDelegate::SwitchHomeTab(int tab) {
    return m_homeTabs.Switch(tab);
}

cocos2d::CCScene* AppDelegate::GetHomeTabScene(int tab) {
    return m_homeTabs.GetScene(tab);
}

cocos2d::CCNode* AppDelegate::GetHomeTabLayer(int tab) {
    return m_homeTabs.GetLayer(tab);
}

// The result is the base class's alone: a home page that is missing, or that does not implement
// vqHomePageActions, skips the recommendations but does not turn success into failure. After a
// failed refresh the page is not asked at all.
bool AppDelegate::RefreshUserData(bool full) {
    const bool refreshed = AppDelegateBase::RefreshUserData(full);
    if (auto* page = refreshed ? dynamic_cast<vqHomePageActions*>(GetHomeTabLayer(kHomePageTab)) : nullptr)
        page->RequestRecommendations();
    return refreshed;
}

cocos2d::CCScene* AppDelegate::CreateHomeScene() {
    return GetHomeServices().CreateTabScene(kHomePageTab);
}

bool AppDelegate::ReleaseInactiveTabScenes() {
    m_homeTabs.ReleaseInactive();
    return true;
}

// A feature that gives no scene falls through to the home services under the same tab number. For
// tab 2, a null contact list scene ends in CreateTabScene(2).
cocos2d::CCScene* AppDelegate::CreateHomeTabScene(int tab) {
    if (tab == kHomePageTab)
        return CreateHomeScene();
    // The chat tab is the chat's own home when its screens are there, else the home feature's page.
    if (tab == kChatTab) {
        if (cocos2d::CCScene* chat = GetChatServices().CreateChatHomeScene())
            return chat;
    }
    if (tab == kContactsTab) {
        if (cocos2d::CCScene* contacts = GetContactsServices().CreateContactListScene())
            return contacts;
    }
    // The "me" tab is the settings home of app 14 once the personal settings are there.
    if (tab == kMeTab && vqAppEntryFactories::IsRegistered(kMySetupAppId)) {
        // Being registered does not guarantee a scene, so the result is still tested and null
        // leads to the home services' tab 3.
        vqAppEntry entry;
        entry.appId = kMySetupAppId;
        entry.entry = "vqMySetupHomeScene::scene";
        if (cocos2d::CCScene* me = vqAppEntryFactories::Create(entry))
            return me;
    }
    return GetHomeServices().CreateTabScene(tab);
}
