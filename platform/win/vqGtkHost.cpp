#include "platform/win/vqGtkHost.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCEGLView.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCObject.h"
#include "engine/core/CCScheduler.h"
#include "engine/core/ccMacros.h"
#include "os/gtk/GtkSession.h"

namespace {

// Often enough that another program's paste does not wait noticeably, rare enough that an idle
// window does not spin.
constexpr float kStepInterval = 1.0f / 30.0f;

class vqGtkStepper : public cocos2d::CCObject {
public:
    void Step(float /*dt*/) {
        os::GtkSession::step();
        if (cocos2d::CCEGLView* view = cocos2d::CCEGLView::sharedOpenGLView())
            view->restoreContext();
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
    if (!scheduler->isScheduled(schedule_selector(vqGtkStepper::Step), &Stepper()))
        scheduler->scheduleSelector(schedule_selector(vqGtkStepper::Step), &Stepper(), kStepInterval, false);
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
