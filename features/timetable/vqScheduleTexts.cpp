/*
 * Builds the timetable's short texts from the string tables and measures how wide a text comes out
 * in a given label.
 */
#include "features/timetable/vqScheduleTexts.h"

#include "engine/core/CCLabelTTF.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>

std::string FormatTimeRange(const std::string& start, const char* end) {
    if (start.empty())
        return GetRscString("@hw_info_answer_none", "");
    return start + "-" + (end ? end : "");
}

std::string FormatWeekSection(int dayIndex, int section) {
    // The table's keys count from 1: dayIndex 0 reads "@labeltxt_common_week1".
    const std::string day = "@labeltxt_common_week" + std::to_string(dayIndex + 1);
    std::string lesson;
    FormatRscString(&lesson, "@schedule_whichlesson", section);
    return std::string(GetRscString(day.c_str(), "")) + lesson;
}

float MeasureTextWidth(const char* text, CLCText* label) {
    if (!label)
        return 0;
    cocos2d::CCLabelTTF* measure =
        cocos2d::CCLabelTTF::create(text ? text : "", label->GetFontName(), label->fontSize);
    const float width = measure ? measure->getContentSize().width : 0;
    // In a label 200 wide, a text measuring 300 gives 200 and one measuring 120 gives 120.
    return std::min(width, label->GetSize().width);
}
