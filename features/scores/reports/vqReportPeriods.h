#pragma once

#include <cstdint>

// The report periods by code: 0 all, 1 a day, 2 a week, 3 two weeks, 4 a month, 5 three months, 6 half a
// year, 7 a year; any other code reads as all. The last code and the province chosen are kept in the
// section "report" of the user's settings, which is saved at once on every change.
class vqReportPeriods {
public:
    static constexpr int kAll = 0;
    static constexpr int kDefaultCode = 4;
    static constexpr int kDefaultProvince = 130000;
    // Where a period starts: opening a report from the list counts half a year as 180 days, a change on
    // the report's own screen as 183.
    enum class Where { List, Report };

    // Days back from the period's end; 0 for all.
    static int Days(int code, Where where);
    // The text key of the code ("@stat_date_all" for all).
    static const char* TextKeyOfCode(int code);
    static bool IsPeriod(int code) { return code >= 1 && code <= 7; }

    // The settings; a value of the wrong type or out of range reads as its default.
    static int ReadCode();
    static void SaveCode(int code);
    static int ReadProvince();
    static void SaveProvince(int areaId);
};

// The text key of the period index (code - 1): 0 a day up to 6 a year, the day's key for any other index.
const char* GetPeriodTextKey(int index);
