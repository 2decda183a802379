#pragma once

#include "engine/core/CCRetained.h"

class CMoocInfo;

// What the lesson player keeps and reports for one opened lesson: where playing resumes from the stored
// progress, and, each time the player is left, the progress reached and one view per full fifth watched.
// A fifth is reported once per opening, so returning from a screen pushed over the player (the discussion)
// does not count the same viewing again.
class vqMoocLessonWatch {
public:
    static constexpr int kFifths = 5;

    vqMoocLessonWatch(CMoocInfo* course, int lessonIndex);

    // The second playing starts at for a stored progress (0 for none or a finished lesson).
    static int StartPosition(int progress, int durationSeconds);
    int StartPosition(int durationSeconds) const;
    // The player is left at position of duration seconds, watchedPercent of the seconds played; a duration
    // of 0 stores and sends nothing.
    void Leave(int positionSeconds, int durationSeconds, int watchedPercent);
    int ReportedFifths() const { return m_reportedFifths; }

private:
    cocos2d::CCRetained<CMoocInfo> m_course;
    int m_lessonIndex = 0;
    int m_reportedFifths = 0;
};
