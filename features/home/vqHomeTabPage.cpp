/*
 * Shows a home tab that has a title and the tab bar but no content of its own. create runs
 * initWithTab, which loads the layout, sets the title and gives the bar this page's OnTabButton. A
 * tap on another tab and the back key both end in the shell app's SwitchHomeTab.
 */
#include "features/home/vqHomeTabPage.h"

#include "features/home/public/vqHomeTabBar.h"
#include "app/public/vqHomeTabs.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqOrientedLayout.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqShellApp.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

namespace {

constexpr int kPupilRole = 1;

void switchTab(int tab) {
    if (vqShellApp* app = vqApp::GetShellApp())
        app->SwitchHomeTab(tab);
}

}  // namespace

vqHomeTabPage* vqHomeTabPage::create(int tab) {
    auto* page = new vqHomeTabPage();
    if (!page->initWithTab(tab)) {
        delete page;
        return nullptr;
    }
    page->autorelease();
    return page;
}

bool vqHomeTabPage::initWithTab(int tab) {
    // A tab without a click text is refused first, so the title below gets a key that is not null.
    if (!vqHomeTabs::ClickTextOf(tab) || !CEasyScene::init() ||
        !LoadLayoutAsControls(vqOrientedLayout(kLayout).c_str()))
        return false;
    m_nTab = tab;
    if (auto* title = dynamic_cast<CLCText*>(CLCBase::AsControl(FindControl("Label_title"))))
        title->SetText(GetMsgString(vqHomeTabs::ClickTextOf(tab), ""));
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    // With no signed-in user the bar takes the look for non-pupils.
    vqHomeTabBar::SetUp(CLCBase::AsControl(FindControl("Panel_icon")),
                        user && user->m_nUserRole == kPupilRole, tab, this,
                        event_selector(vqHomeTabPage::OnTabButton));
    return true;
}

// A tab is the root of the screens: leaving it goes home instead of ending the program.
void vqHomeTabPage::keyBackClicked() {
    switchTab(vqHomeTabBar::kHomeTab);
}

bool vqHomeTabPage::OnTabButton(int id, void*, void*, void* userData) {
    if (id != CLCButton::kEventClicked)
        return false;
    // userData carries the number SetUp stored for the button. On tab 2 a tap on 2 is handled but
    // switches nothing, while a tap on 0 goes home.
    if (const int tab = vqHomeTabBar::TabOf(userData); tab != m_nTab)
        switchTab(tab);
    return true;
}
