#include "features/home/vqHomeTabBar.h"

#include "app/public/vqShellApp.h"
#include "ui/widgets/base/CLCBase.h"

#include <cstdint>
#include <string>

namespace {

struct TabButton {
    const char* name;
    int tab;
};
constexpr TabButton kTabs[] = {{"home", 0}, {"mail", 2}, {"tolmo", 1}, {"me", 3}};

}  // namespace

void vqHomeTabBar::SetUp(CLCBase* bar, bool pupil, cocos2d::CCObject* target, SEL_EventHandler handler) {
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
        // The chat, contacts and "me" tabs follow the home counters of the same numbers.
        if (app && tab.tab != 0)
            app->AttachReminderNode(kept, tab.tab);
    }
}

int vqHomeTabBar::TabOf(void* userData) {
    return static_cast<int>(reinterpret_cast<intptr_t>(userData));
}
