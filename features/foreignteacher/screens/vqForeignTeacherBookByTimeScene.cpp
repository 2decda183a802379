/*
 * Lists the teachers for a slot already picked in the time grid and books the chosen one. Open
 * hands the opener's context and the slot to a new screen before pushing it, since onEnter reads
 * both. Each entry requests the list afresh; the teacher picked comes back through goOn, which
 * sends the booking, and onBooked opens the success page when the status is 200.
 */
#include "features/foreignteacher/screens/vqForeignTeacherBookByTimeScene.h"

#include "base/vqDateTime.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/foreignteacher/screens/vqForeignTeacherBookSuccessScene.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"

#include <string>

using namespace cocos2d;
using Screen = vqForeignTeacherBookByTimeScene;

Screen* Screen::create() {
    return Initialised(new Screen());
}

CCScene* Screen::scene() {
    return CEasyScene::SceneHolding(create());
}

void Screen::Open(vqForeignTeacherBaseScene* opener, CForeignTeacherTimeInfo* chosenSlot) {
    CCScene* next = scene();
    auto* screen = next ? dynamic_cast<Screen*>(ScreenOf(next)) : nullptr;
    if (screen == nullptr)
        return;
    screen->shareContext(opener);
    screen->slot.reset(chosenSlot);
    CCDirector::sharedDirector()->pushScene(next);
}

bool Screen::init() {
    return initChoice(kLayout);
}

void Screen::onEnter() {
    CEasyScene::onEnter();
    // In cocos2d onEnter also runs when a scene pushed on top is popped, so an earlier choice is
    // dropped here and the list is requested again.
    clearChoice();
    loadTeachers();
    CLCBase* panel = FindChildAs<CLCBase>(root(), "Panel_27");
    char when[kVqDateTextSize];
    vq_format_date(when, slot ? slot->date_time_slot : 0, 0x437);
    SetChildText(panel, "Label_23_0_2_4", when);
    std::string duration;
    FormatRscString(&duration, "@foreign_teacher_book_duration", course ? course->duration : 0);
    SetChildText(panel, "Label_23_0_2_4_5", duration);
}

void Screen::loadTeachers() {
    if (!course)
        return;
    course->teachers_loaded = false;
    clearRows();
    if (CLCBase* empty = root()->FindByName("Panel_5"))
        empty->setVisible(false);
    m_pList->setVisible(true);
    course->RequestTeacherSchedule(slot ? slot->date_time_slot : 0, this,
                                   (SEL_CallbackInfo)(&Screen::onTeachersLoaded));
}

void Screen::onTeachersLoaded(int, void*) {
    appendTeachers(course->schedule_teachers, 0);
}

void Screen::goOn(CForeignTeacherTeacherInfo* chosen) {
    if (!slot)
        return;
    // The teacher goes into the screen's context first, because onBooked passes that context on to
    // the success page, which shows its teacher.
    setTeacher(chosen);
    slot->teacher_id = chosen->id;
    course->ConfirmBooking(this, (SEL_CallbackInfo)(&Screen::onBooked), student.get(), slot.get());
}

void Screen::onBooked(int status, void* booked) {
    if (status == 200)
        vqForeignTeacherBookSuccessScene::Open(this, static_cast<CForeignTeacherTimeInfo*>(booked));
}
