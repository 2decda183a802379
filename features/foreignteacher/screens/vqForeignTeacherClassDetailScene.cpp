/*
 * Shows one class with its teacher, times and material, and offers the actions that its attendance
 * and the clock allow. onEnter fills the page through showClass, then refreshes the start button
 * each second until the end time has passed. A coming class can be cancelled: the more button
 * uncovers the cancel button, that one opens the confirm panel, and a successful delete marks the
 * class cancelled and leaves the page after a message. With attendance 2 or 3 there is a classroom
 * link instead and, once notes arrive, a notes button.
 */
#include "features/foreignteacher/screens/vqForeignTeacherClassDetailScene.h"
#include "features/foreignteacher/screens/vqForeignTeacherNoteDetailScene.h"

#include "base/vqClock.h"
#include "base/vqDateTime.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/classmgr/public/vqClassMgrPanels.h"
#include "features/foreignteacher/screens/vqForeignTeacherStartButton.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <string>

using namespace cocos2d;

namespace {

constexpr int kDateParts = 7;
constexpr int kTimeParts = 48;

std::string DatePart(int64_t time, int parts) {
    char text[kVqDateTextSize] = {};
    vq_format_date(text, time, parts);
    return text;
}

// A null parent or a missing child is passed over silently, so the layout may lack these controls.
void SetShown(CLCBase* parent, const char* name, bool shown) {
    if (CLCBase* child = parent ? parent->FindByName(name) : nullptr)
        child->setVisible(shown);
}

// The state text of an attendance that is not the next class.
std::string StatusText(int attendance) {
    const std::string key = "@foreign_teacher_class_status_" + std::to_string(attendance);
    std::string text;
    FormatRscString(&text, key.c_str());
    return text;
}

}  // namespace

vqForeignTeacherClassDetailScene* vqForeignTeacherClassDetailScene::create() {
    return Initialised(new vqForeignTeacherClassDetailScene());
}

// With no class nothing is created or pushed. The class is set before the push because onEnter
// fills the page from it.
void OpenClassDetail(vqForeignTeacherBaseScene* opener, CForeignTeacherClassInfo* classInfo) {
    vqForeignTeacherClassDetailScene* detail = classInfo ? vqForeignTeacherClassDetailScene::create() : nullptr;
    if (detail == nullptr)
        return;
    detail->shareContext(opener);
    detail->classInfo.reset(classInfo);
    CCDirector::sharedDirector()->pushScene(CEasyScene::SceneHolding(detail));
}

bool vqForeignTeacherClassDetailScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    // These four panels are used later without null checks, so a layout lacking one of them is
    // refused here.
    if (!panel("Panel_68") || !panel("Panel_18") || !panel("Panel_18_0") || !panel("Panel_112")) {
        CCLog("foreign-teacher lessons: %s lacks its panels", kLayout);
        return false;
    }
    bindClick(panel("Image_1"), "Button_3", event_selector(vqForeignTeacherBaseScene::OnPopSceneEvent));
    vqClassMgrPanels::ShowPanel(panel("Panel_112"), false);
    // Whether there are notes is not known until onNotesLoaded, so the page starts with the link
    // alone and centred.
    showNotesButton(false);
    return true;
}

void vqForeignTeacherClassDetailScene::showNotesButton(bool shown) {
    CLCBase* afterClass = panel("Panel_18_0");
    CLCBase* notesButton = afterClass->FindByName("Button_20_0");
    if (notesButton != nullptr)
        notesButton->setVisible(shown);
    CLCBase* link = afterClass->FindByName("Button_20_0_0");
    if (link == nullptr)
        return;
    // Alone, the classroom link sits in the middle; beside the notes button, mirrored across from it.
    const float width = afterClass->getContentSize().width;
    const float left = shown && notesButton ? width - notesButton->getPositionX() - link->getContentSize().width
                                            : (width - link->getContentSize().width) / 2;
    // setPositionX places the anchor, not the left edge. In a panel 600 wide with a link 200 wide
    // and anchor 0.5, the link alone gets left 200 and x 300; with the notes button at x 40, left
    // is 600 - 40 - 200 = 360 and x is 460.
    link->setPositionX(left + link->getAnchorPoint().x * link->getContentSize().width);
}

CLCBase* vqForeignTeacherClassDetailScene::panel(const char* name) const {
    return root()->FindByName(name);
}

void vqForeignTeacherClassDetailScene::onEnter() {
    CEasyScene::onEnter();
    if (!classInfo)
        return;
    showClass();
    secondsToStart = classInfo->start_time - vq_now();
    // Called once directly so that the start button is right on entry rather than a second later.
    updateCountdown(0);
    schedule(schedule_selector(vqForeignTeacherClassDetailScene::updateCountdown), 1.0f);
}

void vqForeignTeacherClassDetailScene::onExit() {
    CEasyScene::onExit();
    // onEnter starts the timer again on return, so it is stopped here and does not tick while
    // another scene covers the page.
    unschedule(schedule_selector(vqForeignTeacherClassDetailScene::updateCountdown));
}

void vqForeignTeacherClassDetailScene::showClass() {
    CLCBase* card = panel("Panel_68");
    CForeignTeacherCourseInfo* course = classInfo->GetCourse();
    SetChildText(card, "Label_23", course ? course->name : "");
    std::string when;
    // The c_str pointers stay valid because the temporary strings live until the end of the whole
    // call expression.
    FormatRscString(&when, "%s      %s-%s", DatePart(classInfo->start_time, kDateParts).c_str(),
                    DatePart(classInfo->start_time, kTimeParts).c_str(),
                    DatePart(classInfo->end_time, kTimeParts).c_str());
    SetChildText(card, "Label_23_0_2_4", when);
    SetChildText(card, "Label_23_5", classInfo->GetLesson()->name);
    if (auto* picture = FindChildAs<CLCImage>(card, "_userImage")) {
        ShowForeignTeacherPicture(classInfo->teacher.get(), picture);
        SetChildText(card, "_UserNickName", classInfo->teacher ? classInfo->teacher->nickname : "");
    }
    showStatus();
    SetShown(card, "Button_164", false);
    // This must come after showStatus, which shows the countdown panel for the next class;
    // showActions hides it again when the class is no longer coming.
    showActions();
    bindMaterial();
}

// Ids are compared rather than pointers, so a different object for the same class also matches.
bool vqForeignTeacherClassDetailScene::isNextClass() const {
    const CForeignTeacherClassInfo* next = student ? student->FindNextClass() : nullptr;
    return next != nullptr && next->id == classInfo->id && CForeignTeacherClassInfo::IsComing(classInfo->attendance);
}

// Attendance 4 is over at any time, while 2 and 3 are never ended by the clock, so their classroom
// link and notes stay reachable. Otherwise the end time decides: with end_time 1000 and now 1200,
// attendance 1 is over and attendance 2 is not.
bool vqForeignTeacherClassDetailScene::isOver() const {
    const int attendance = classInfo->attendance;
    return attendance == 4 || (vq_now() > classInfo->end_time && attendance != 2 && attendance != 3);
}

void vqForeignTeacherClassDetailScene::showStatus() {
    const bool next = isNextClass();
    std::string text;
    if (next)
        FormatRscString(&text, "@foreign_teacher_class_status");
    else
        text = StatusText(classInfo->attendance);
    SetChildText(panel("Panel_68"), "Label_23_0_2_4_0", text);
    panel("Panel_18")->setVisible(next);
    if (next)
        secondsToStart = classInfo->start_time - vq_now();
}

void vqForeignTeacherClassDetailScene::showActions() {
    CLCBase* card = panel("Panel_68");
    const int attendance = classInfo->attendance;
    const bool over = isOver();
    const bool coming = !over && CForeignTeacherClassInfo::IsComing(attendance);
    const bool held = !over && (attendance == 2 || attendance == 3);
    SetShown(panel("Image_1"), "Button_69", coming);
    SetShown(card, "Button_113_0", coming);
    SetShown(card, "Button_113", false);
    panel("Panel_18_0")->setVisible(held);
    if (!coming)
        panel("Panel_18")->setVisible(false);
    if (coming) {
        bindClick(panel("Image_1"), "Button_69", event_selector(vqForeignTeacherClassDetailScene::onMoreClicked));
        bindClick(card, "Button_164", event_selector(vqForeignTeacherClassDetailScene::onCancelClicked));
        CLCBase* confirm = panel("Panel_112");
        bindClick(confirm, "Button_105_0", event_selector(vqForeignTeacherClassDetailScene::onCancelConfirmed));
        // The confirm panel travels as the event's user data, which tells the shared base handler
        // what to hide.
        bindClick(confirm, "Button_105", event_selector(vqForeignTeacherBaseScene::OnHideUserDataEvent), confirm);
    }
    if (held) {
        classInfo->RequestNotes(this, (SEL_CallbackInfo)(&vqForeignTeacherClassDetailScene::onNotesLoaded));
        // The click goes to the class object itself, not to this screen.
        if (auto* link = FindChildAs<CLCButton>(panel("Panel_18_0"), "Button_20_0_0"))
            link->event.SetHandler(classInfo.get(), event_selector(CForeignTeacherClassInfo::OnEnterClassroomEvent),
                                   nullptr);
    }
}

void vqForeignTeacherClassDetailScene::onNotesLoaded(int, void*) {
    // The notes button shows only when the teacher wrote a note.
    const bool any = !classInfo->notes.empty();
    showNotesButton(any);
    if (any)
        bindClick(panel("Panel_18_0"), "Button_20_0", event_selector(vqForeignTeacherClassDetailScene::onNotesClicked));
}

bool vqForeignTeacherClassDetailScene::onNotesClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    OpenFirstForeignTeacherNote(this, classInfo.get());
    return true;
}

void vqForeignTeacherClassDetailScene::bindMaterial() {
    CForeignTeacherLessonInfo* lesson = classInfo->GetLesson();
    const SEL_EventHandler view = event_selector(CForeignTeacherLessonInfo::OnViewMaterialEvent);
    CLCBase* card = panel("Panel_68");
    // These clicks are handled by the lesson, not by this screen. Button_113 sends null as its
    // user data and the others send the lesson. The name is wrapped in std::string so that the
    // text is compared; == on two char pointers would compare addresses.
    for (const char* name : {"Button_113", "Button_81_0", "Button_113_0", "Button_18"}) {
        if (auto* button = FindChildAs<CLCButton>(card, name))
            button->event.SetHandler(lesson, view, std::string(name) == "Button_113" ? nullptr : lesson);
    }
    if (auto* button = FindChildAs<CLCButton>(panel("Panel_18"), "Button_81"))
        button->event.SetHandler(lesson, view, lesson);
}

void vqForeignTeacherClassDetailScene::updateCountdown(float) {
    const int64_t now = vq_now();
    secondsToStart = classInfo->start_time - now;
    CLCBase* countdown = panel("Panel_18");
    const bool cancelled = classInfo->attendance == kCancelled;
    if (cancelled)
        countdown->setVisible(false);
    // Reaching the start time does not stop the timer. With start 1000 and end 2500, at 1200
    // secondsToStart is -200 and the button is still refreshed; at 2600 the panel is hidden and
    // the timer ends.
    if ((secondsToStart <= 0 || cancelled) && now > classInfo->end_time) {
        countdown->setVisible(false);
        unschedule(schedule_selector(vqForeignTeacherClassDetailScene::updateCountdown));
        return;
    }
    ShowForeignTeacherStartButton(FindChildAs<CLCButton>(countdown, "Button_20_0"), classInfo.get(), now);
}

bool vqForeignTeacherClassDetailScene::onMoreClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    if (CLCBase* cancel = panel("Panel_68")->FindByName("Button_164"))
        cancel->setVisible(!cancel->isVisible());
    return true;
}

bool vqForeignTeacherClassDetailScene::onCancelClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    vqClassMgrPanels::ShowPanel(panel("Panel_112"), true);
    SetShown(panel("Panel_68"), "Button_164", false);
    return true;
}

bool vqForeignTeacherClassDetailScene::onCancelConfirmed(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    vqClassMgrPanels::ShowPanel(panel("Panel_112"), false);
    classInfo->RequestDelete(this, (SEL_CallbackInfo)(&vqForeignTeacherClassDetailScene::onClassDeleted));
    return true;
}

void vqForeignTeacherClassDetailScene::onClassDeleted(int status, void*) {
    if (status != 200)
        return;
    if (student) {
        for (size_t i = 0; i < student->classes.size(); ++i) {
            // Matched by id, and the loop stops at the first hit because a removal shifts the
            // entries behind it.
            if (student->classes[i]->id == classInfo->id) {
                student->classes.removeAt(i);
                break;
            }
        }
    }
    // updateCountdown reads this on its next tick and hides the countdown. The status text is set
    // by hand below, because showStatus runs only when the page is entered.
    classInfo->attendance = kCancelled;
    SetChildText(panel("Panel_68"), "Label_23_0_2_4_0", StatusText(kCancelled));
    std::string text;
    FormatRscString(&text, "@foreign_teacher_class_cancel_ok");
    GetDialogServices().ShowMsgBox(text.c_str(), nullptr, kMsgBoxOk, this,
                                   msgbox_selector(vqForeignTeacherClassDetailScene::onCancelAnswered));
}

void vqForeignTeacherClassDetailScene::onCancelAnswered(int, int, void*, void*) {
    // The page closes whatever the answer was. Passing kClicked makes the call look like a press
    // of the back button, which is bound to the same handler.
    OnPopSceneEvent(vqEvents::kClicked, nullptr, nullptr, nullptr);
}
