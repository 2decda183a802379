/*
 * Keeps the mall's tab pages alive and swaps them in and out of the director. switchTo takes the
 * stored page or has makeTab build one, pops the pages counted in pushedCount and then replaces
 * the running scene. A page can also hand itself in through setTab, and BindTabBar routes taps on
 * the other tabs to that page's handler. releaseAll drops the references and zeroes the count but
 * leaves the director's stack alone.
 */
#include "features/bookmall/home/vqBookMallTabHost.h"

#include "app/public/vqAppEntry.h"
#include "app/public/vqSessionAttachment.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/bookmall/home/vqBookMallTabScenes.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCCheckButton.h"

#include <cstdint>

using namespace cocos2d;

namespace {

// The tab buttons in tab order.
constexpr const char* kTabButtons[vqBookMallTabHost::kTabCount] = {"CheckBox_73", "CheckBox_73_0_1", "CheckBox_73_0",
                                                                   "CheckBox_73_0_0"};

}  // namespace

// The sharing-user parameter is process-wide and would outlive the host, so the destructor goes
// through releaseAll instead of leaving the slots to their own destructors.
vqBookMallTabHost::~vqBookMallTabHost() {
    releaseAll();
}

vqBookMallTabHost* vqBookMallTabHost::OfSession() {
    return GetSessionAttachment<vqBookMallTabHost>();
}

void vqBookMallTabHost::setTab(int index, CCScene* scene) {
    if (index >= 0 && index < kTabCount)
        m_tabs[index].reset(scene);
}

CCScene* vqBookMallTabHost::tab(int index) const {
    return index >= 0 && index < kTabCount ? m_tabs[index].get() : nullptr;
}

// The slot is written without a range check, so the index must already be valid, as switchTo
// ensures. When no page comes back, the user is told and the slot stays as it was.
CCScene* vqBookMallTabHost::makeTab(int index) {
    CCScene* scene = vqBookMallTabScenes::Make(index, this);
    if (scene == nullptr) {
        vqAppEntryFactories::TellNotInThisVersion(GetRscString("@bookmall_title"));
        return nullptr;
    }
    m_tabs[index].reset(scene);
    return scene;
}

void vqBookMallTabHost::switchTo(int index) {
    if (index < 0 || index >= kTabCount)
        return;
    CCScene* scene = m_tabs[index].get() ? m_tabs[index].get() : makeTab(index);
    if (scene == nullptr)
        return;
    // The target page is secured before anything is popped, so a tab that cannot be made leaves
    // the pushed pages in place.
    CCDirector* director = CCDirector::sharedDirector();
    for (; pushedCount > 0; --pushedCount)
        director->popScene();
    pushedCount = 0;
    if (director->getRunningScene() && director->getRunningScene() != scene)
        director->replaceScene(scene);
}

void vqBookMallTabHost::releaseAll() {
    RemoveGlobalParam(kShareUserParam);
    pushedCount = 0;
    for (CCRetained<CCScene>& tab : m_tabs)
        tab.reset(nullptr);
}

void vqBookMallTabHost::BindTabBar(CLCBase* tabBar, int current, CCObject* target, SEL_EventHandler handler) {
    if (tabBar == nullptr)
        return;
    for (int index = 0; index < kTabCount; ++index) {
        auto* button = FindChildAs<CLCCheckButton>(tabBar, kTabButtons[index]);
        if (button == nullptr)
            continue;
        button->manualCheck = true;
        button->SetChecked(index == current);
        button->UpdateState();
        // The index travels inside the user-data pointer itself; a handler gets it back by casting
        // through intptr_t.
        if (index != current)
            button->event.SetHandler(target, handler, reinterpret_cast<void*>(static_cast<intptr_t>(index)));
    }
    vqBookMallHideEarningsTab(tabBar);
}

void vqBookMallHideEarningsTab(CLCBase* tabBar) {
    if (tabBar == nullptr)
        return;
    // A hidden button still takes touches: the earnings tab leaves the bar.
    for (const char* name : {"Image_50", kTabButtons[vqBookMallTabHost::kEarnings]})
        if (CLCBase* part = tabBar->FindByName(name))
            part->removeFromParent();
    // Half the leftover width becomes the x position: a bar 640 wide with a cart tab 160 wide
    // gives 240.
    if (CLCBase* cart = tabBar->FindByName(kTabButtons[vqBookMallTabHost::kCart]))
        cart->setPositionX((tabBar->getContentSize().width - cart->getContentSize().width) / 2);
}
