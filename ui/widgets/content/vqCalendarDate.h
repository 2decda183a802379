#pragma once

#include <cstdint>
#include <string>

// A calendar date with its weekday and the school semester it falls in, and the date ranges the score,
// class-moment and live-lesson filters offer. A school year begins on 1 September; its first semester
// runs to the year's boundary date in the following calendar year, its second from the day after to
// 31 August. A value of year, month and day 0 holds no date.
struct vqCalendarDate {
    // Period kinds of GetPeriod.
    enum Period {
        kWeek = 0,
        kLastSevenDays = 1,
        kMonth = 2,
        kLastMonth = 3,
        kYear = 4,
        kLastYear = 5,
        kSemester = 6,
        kSincePreviousSemester = 7,
        kSchoolYear = 8,
        kSincePreviousSchoolYear = 9,
    };

    int year = 0;
    int month = 0;
    int day = 0;
    int weekday = 0;   // 0 Sunday .. 6 Saturday
    int semester = 0;  // 0 first, 1 second
    int schoolYear = 0;

    static vqCalendarDate Create(int year, int month, int day, int weekday);

    // The local day of a time; a time of 0 or before clears the value.
    void SetFromTime(int64_t time);
    void SetToday();
    // Local midnight of the day; 0 when a part is 0 or the day cannot be told.
    int64_t ToTime() const;
    std::string ToString() const;
    // Reads "yyyy-mm-dd" and normalises it (2024-02-30 becomes 1 March); a text that is no date clears.
    void ParseString(const std::string& text);
    void ComputeSemester();
    bool IsLeapYear() const;
    int DaysInMonth() const;
    static int DaysInMonthOf(int year, int month);
    // The next day by the calendar; weekday and semester are left as they were.
    void NextDay();
    void CopyFrom(const vqCalendarDate* other);
    bool SameSemester(const vqCalendarDate* other);
    std::string GetSemesterText() const;
    // The range of the period kind around this date; null results are skipped.
    void GetPeriod(vqCalendarDate* from, vqCalendarDate* to, int kind) const;
    static int BoundaryMonth(int year);
    static int BoundaryDay(int year);

private:
    bool HoldsDate() const { return year != 0 && month != 0 && day != 0; }
    bool IsAfterBoundary() const;
    void SetDay(int newYear, int newMonth, int newDay);
};
