/*
 * Converts between a lesson's stored percentage and seconds, and reports views by fifths without
 * repeating one.
 */
#include "features/mooc/player/vqMoocLessonWatch.h"

#include "features/mooc/records/CMoocInfo.h"

#include <algorithm>
#include <cstdint>

vqMoocLessonWatch::vqMoocLessonWatch(CMoocInfo* course, int lessonIndex)
    : m_course(course), m_lessonIndex(lessonIndex) {}

int vqMoocLessonWatch::StartPosition(int progress, int durationSeconds) {
    if (progress <= 0 || progress >= 100 || durationSeconds <= 0)
        return 0;
    // 35 percent of 600 seconds gives 210; the product is 64-bit so that long durations cannot
    // overflow it.
    return static_cast<int>(static_cast<int64_t>(durationSeconds) * progress / 100);
}

int vqMoocLessonWatch::StartPosition(int durationSeconds) const {
    return m_course ? StartPosition(m_course->GetLessonProgress(m_lessonIndex), durationSeconds) : 0;
}

void vqMoocLessonWatch::Leave(int positionSeconds, int durationSeconds, int watchedPercent) {
    if (!m_course || durationSeconds <= 0)
        return;
    const int64_t reached = static_cast<int64_t>(std::max(0, positionSeconds)) * 100 / durationSeconds;
    m_course->SetLessonProgress(m_lessonIndex, static_cast<int>(std::min<int64_t>(reached, 100)));
    // 59 percent is two full fifths; with one already reported, one view is requested. A lower
    // percentage later requests none.
    const int fifths = std::clamp(watchedPercent / 20, 0, kFifths);
    for (; m_reportedFifths < fifths; ++m_reportedFifths)
        m_course->RequestView();
}
