#include "platform/win/vqGtkHost.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCEGLView.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCObject.h"
#include "engine/core/CCScheduler.h"
#include "engine/core/UIThreadTasks.h"
#include "engine/core/ccMacros.h"
#include "os/gtk/GtkModalDialogs.h"
#include "os/gtk/GtkSession.h"

#include <utility>

namespace {

// GTK is stepped when one of its descriptors has something (another program asks for the clipboard, a
// window of its own is exposed) and when its next timer is due, so an idle window does not wake for it.
class vqGtkStepper : public cocos2d::CCObject {
public:
    void Step(float /*dt*/) {
        const double rest = os::GtkSession::step();
        if (cocos2d::CCEGLView* view = cocos2d::CCEGLView::sharedOpenGLView())
            view->restoreContext();
        cocos2d::CCDirector::sharedDirector()->getScheduler()->scheduleSelector(
            schedule_selector(vqGtkStepper::Step), this, static_cast<float>(rest), false);
    }
};

vqGtkStepper& Stepper() {
    // Its first reference is held here for the whole run.
    static vqGtkStepper* stepper = new vqGtkStepper();
    return *stepper;
}

// A purged director drops its timers, so the stepper is scheduled again on the director of the day.
void ScheduleStepper() {
    cocos2d::CCScheduler* scheduler = cocos2d::CCDirector::sharedDirector()->getScheduler();
    if (scheduler->isScheduled(schedule_selector(vqGtkStepper::Step), &Stepper()))
        return;
    scheduler->scheduleSelector(schedule_selector(vqGtkStepper::Step), &Stepper(), 0, false);
    static bool waking = false;
    if (!std::exchange(waking, true))
        os::GtkSession::setWaker([] { engine::postToUIThread([] { Stepper().Step(0); }); });
}

}  // namespace

bool vqGtkHost::Ensure() {
    if (!os::GtkSession::start())
        return false;
    cocos2d::CCEGLView* view = cocos2d::CCDirector::sharedDirector()->getOpenGLView();
    os::GtkSession::setOwnerWindow(view ? view->getNativeWindowId() : 0);
    ScheduleStepper();
    return true;
}

std::string vqGtkHost::FontAliasFile() {
    cocos2d::CCFileUtils* files = cocos2d::CCFileUtils::sharedFileUtils();
    return files->isFileExist("fonts.conf") ? files->fullPathForFilename("fonts.conf") : std::string();
}

void vqGtkHost::EndModalDialogs() {
    os::GtkModalDialogs::endAll();
}
