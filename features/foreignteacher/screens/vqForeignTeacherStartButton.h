#pragma once

#include <cstdint>

class CForeignTeacherClassInfo;
class CLCButton;

// The classroom opens this long before the start, except for the course that opens it at the start.
inline constexpr int kForeignTeacherEarlyEntrySeconds = 300;
inline constexpr int64_t kForeignTeacherCourseOpeningAtStart = 32;

// The button of a coming class at `now`: inside the class's entry window it enters the classroom,
// before it the button is pressed, counts down and does nothing. True inside the window.
bool ShowForeignTeacherStartButton(CLCButton* button, CForeignTeacherClassInfo* classInfo, int64_t now);
