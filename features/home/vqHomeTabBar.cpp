#include "features/home/public/vqHomeTabBar.h"

#include "app/public/vqShellApp.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCButton.h"

#include <cstdint>
#include <string>

namespace {

struct TabButton {
    const char* name;
    int tab;
};
constexpr TabButton kTabs[] = {{"home", 0}, {"mail", 2}, {"tolmo", 1}, {"me", 3}};
const cocos2d::ccColor3B kShownTabColor = {0, 158, 150};
// The home list runs on under the bar to its end spacer: the tabs take a tap before its rows.
constexpr int kTabTouchPriority = -10;

}  // namespace

void vqHomeTabBar::SetUp(CLCBase* bar, bool pupil, int shownTab, cocos2d::CCObject* target,
                         SEL_EventHandler handler) {
    if (!bar)
        return;
    vqShellApp* app = vqApp::GetShellApp();
    for (const TabButton& tab : kTabs) {
        const std::string pupilLook = std::string(tab.name) + "2";
        CLCBase* dropped = bar->FindByName(pupil ? tab.name : pupilLook.c_str());
        CLCBase* kept = bar->FindByName(pupil ? pupilLook.c_str() : tab.name);
        if (dropped)
            dropped->removeFromParent();
        if (!kept)
            continue;
        kept->event.SetHandler(target, handler, reinterpret_cast<void*>(static_cast<intptr_t>(tab.tab)));
        kept->EnsureTouchPriority(kTabTouchPriority);
        if (auto* button = dynamic_cast<CLCButton*>(kept); button && tab.tab == shownTab)
            button->SetTextColor(kShownTabColor);
        // The chat, contacts and "me" tabs follow the home counters of the same numbers.
        if (app && tab.tab != 0)
            app->AttachReminderNode(kept, tab.tab);
    }
}

int vqHomeTabBar::TabOf(void* userData) {
    return static_cast<int>(reinterpret_cast<intptr_t>(userData));
}
