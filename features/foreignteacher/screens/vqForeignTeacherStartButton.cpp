/*
 * Sets a button either to enter the class or to show the time left, from the start time and `now`.
 * The text is fixed at the moment of the call, so a running count-down needs repeated calls.
 */
#include "features/foreignteacher/screens/vqForeignTeacherStartButton.h"

#include "features/foreignteacher/records/CForeignTeacherClassInfo.h"
#include "features/foreignteacher/records/CForeignTeacherCourseInfo.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/controls/CLCButton.h"

#include <string>

namespace {

constexpr int64_t kSecondsPerDay = 86400;

}  // namespace

bool ShowForeignTeacherStartButton(CLCButton* button, CForeignTeacherClassInfo* classInfo, int64_t now) {
    if (button == nullptr || classInfo == nullptr)
        return false;
    const int64_t s = classInfo->start_time - now;
    const CForeignTeacherCourseInfo* course = classInfo->GetCourse();
    const bool opensAtStart = course != nullptr && course->id == kForeignTeacherCourseOpeningAtStart;
    // At exactly 300 seconds before the start the button is still closed, at 299 it opens. The
    // course with id 32 opens only once s reaches 0.
    const bool canEnter =
        now < classInfo->end_time && (opensAtStart ? s <= 0 : s < kForeignTeacherEarlyEntrySeconds);
    std::string text;
    if (canEnter) {
        button->event.SetHandler(classInfo, event_selector(CForeignTeacherClassInfo::OnStartClassEvent), nullptr);
        button->SetSelected(false);
        FormatRscString(&text, "@foreign_teacher_class_start");
    } else {
        // A pressed button during the count-down does nothing.
        button->event.ClearHandler();
        button->SetSelected(true);
        // Each remainder feeds the next unit: 93784 seconds give 1 day, 2 hours, 3 minutes and 4
        // seconds.
        FormatRscString(&text, "@foreign_teacher_class_cutdown_time", static_cast<int>(s / kSecondsPerDay),
                        static_cast<int>(s % kSecondsPerDay / 3600), static_cast<int>(s % kSecondsPerDay % 3600 / 60),
                        static_cast<int>(s % kSecondsPerDay % 3600 % 60));
    }
    button->SetText(text.c_str());
    return canEnter;
}
