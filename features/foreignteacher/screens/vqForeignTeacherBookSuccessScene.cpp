/*
 * Shows what was just booked and then unwinds the scene stack. Open copies the slot's time and
 * takes over the booking screen's context, from which onEnter reads the course and the teacher.
 * The two lower buttons both work through PopUntil and differ only in the screens they accept,
 * while the back button uses the base class's pop.
 */
#include "features/foreignteacher/screens/vqForeignTeacherBookSuccessScene.h"

#include "base/vqDateTime.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/foreignteacher/screens/vqForeignTeacherBookScene.h"
#include "features/foreignteacher/screens/vqForeignTeacherHomePageScene.h"
#include "features/foreignteacher/screens/vqForeignTeacherMyCourseScene.h"
#include "features/foreignteacher/screens/vqForeignTeacherTimeTableScene.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/controls/CLCText.h"

#include <string>

using namespace cocos2d;
using Screen = vqForeignTeacherBookSuccessScene;

namespace {

// Pops scenes until the top one's screen is one the test accepts, or only one scene is left.
template <class Stop>
void PopUntil(Stop stop) {
    // A scene's user object is its screen. With home, booking choice, grid and this page stacked,
    // done pops three scenes down to home, and book again pops two down to the booking choice. If
    // nothing matches, the bottom scene stays, since the loop ends at a count of 1.
    CCDirector* director = CCDirector::sharedDirector();
    while (director->getSceneStackCount() > 1) {
        CCScene* top = director->getSceneStackTopScene();
        if (stop(top ? static_cast<CCObject*>(top->getUserObject()) : nullptr))
            return;
        director->popScene();
    }
}

}  // namespace

Screen* Screen::create() {
    return Initialised(new Screen());
}

void Screen::Open(vqForeignTeacherBaseScene* booking, CForeignTeacherTimeInfo* slot) {
    Screen* page = create();
    if (page == nullptr || slot == nullptr)
        return;
    page->shareContext(booking);
    // Only the time is kept, so the page does not depend on the slot object living on.
    page->slotTime = slot->date_time_slot;
    CCDirector::sharedDirector()->pushScene(CEasyScene::SceneHolding(page));
}

bool Screen::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    bindClick(FindChildAs<CLCBase>(root(), "Image_1"), "Button_3",
              event_selector(vqForeignTeacherBaseScene::OnPopSceneEvent));
    bindClick(root(), "Button_20_0", event_selector(Screen::onDoneClicked));
    bindClick(root(), "Button_20_0_0", event_selector(Screen::onBookAgainClicked));
    return true;
}

void Screen::onEnter() {
    CEasyScene::onEnter();
    // A class list loaded before this booking lacks the new class, so the course's loaded flag is
    // cleared.
    if (course)
        course->classes_loaded = false;
    CLCBase* panel = FindChildAs<CLCBase>(root(), "Panel_27");
    char when[kVqDateTextSize];
    vq_format_date(when, slotTime, 0x437);
    SetChildText(panel, "Label_23_0_2_4", when);
    std::string duration;
    FormatRscString(&duration, "@foreign_teacher_book_duration", course ? course->duration : 0);
    SetChildText(panel, "Label_23_0_2_4_5", duration);
    CLCBase* card = FindChildAs<CLCBase>(root(), "Panel_17");
    ShowForeignTeacherPicture(teacher.get(), FindChildAs<CLCImage>(card, "_userImage"));
    SetChildText(card, "_UserNickName", teacher ? teacher->nickname : "");
}

bool Screen::onDoneClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    // The scenes are tested from the top down, so whichever of the three screens lies nearest is
    // the one returned to.
    PopUntil([](CCObject* screen) {
        return dynamic_cast<vqForeignTeacherMyCourseScene*>(screen) != nullptr ||
               dynamic_cast<vqForeignTeacherHomePageScene*>(screen) != nullptr ||
               dynamic_cast<vqForeignTeacherTimeTableScene*>(screen) != nullptr;
    });
    return true;
}

bool Screen::onBookAgainClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    PopUntil([](CCObject* screen) { return dynamic_cast<vqForeignTeacherBookScene*>(screen) != nullptr; });
    return true;
}
