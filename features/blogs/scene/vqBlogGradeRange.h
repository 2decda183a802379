#pragma once

// The school years a pupil's recommended and newest blog lists are limited to, from the pupil's classes:
// only classes all of one school stage give a range; 0..0 is no limit.
struct vqBlogGradeRange {
    enum Stage { kNone = 0, kKindergarten, kPrimary, kJunior, kSenior, kFifth };

    // The stage of a class's grade; the class's own six-year flag counts when the school names no system.
    static Stage ClassifyZoneGrade(int grade, bool zoneSixYears);
    // The signed-in user's range.
    static vqBlogGradeRange GetBlogGradeRange();

    int start = 0;
    int end = 0;
};
