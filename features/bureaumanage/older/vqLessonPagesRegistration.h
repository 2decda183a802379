#pragma once

// Puts the lesson exchange and replacement pages behind the older timetable's lesson menu for as long as it
// lives, and takes them away again.
class vqLessonPagesRegistration {
public:
    vqLessonPagesRegistration();
    ~vqLessonPagesRegistration();
    vqLessonPagesRegistration(const vqLessonPagesRegistration&) = delete;
    vqLessonPagesRegistration& operator=(const vqLessonPagesRegistration&) = delete;
};
