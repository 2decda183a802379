#pragma once

#include "runtime/vqServiceSlot.h"

#include <cstdint>
#include <string>

// A calendar day with its week day and the school year and semester it belongs to, which the timetable,
// the exam scores, class moments and live lessons share. A record is set when
// year, month and day are all non-zero; a fresh record has all six fields 0.
struct vqCalendarDate {
    int year = 0;
    int month = 0;
    int day = 0;
    // 0 Sunday to 6 Saturday.
    int weekday = 0;
    // 0 the first semester (September to the Spring Festival eve), 1 the second.
    int semester = 0;
    // The calendar year in which the date's school year began.
    int schoolYear = 0;

    enum Period {
        kWeek = 0,
        kLastSevenDays = 1,
        kMonth = 2,
        kSinceMonthAgo = 3,
        kCalendarYear = 4,
        kSinceYearAgo = 5,
        kSemester = 6,
        kSincePreviousSemester = 7,
        kSchoolYear = 8,
        kSincePreviousSchoolYear = 9,
        // The timetable's names of the same periods.
        kLastMonth = kSinceMonthAgo,
        kYear = kCalendarYear,
        kLastYear = kSinceYearAgo,
    };

    static vqCalendarDate create(int year, int month, int day, int weekday);

    bool IsSet() const { return year != 0 && month != 0 && day != 0; }
    // A time above 0 gives its local date and semester; 0 or below clears all six fields.
    void SetTime(int64_t time);
    void SetToday();
    // Local midnight of the day; 0 when the record is not set or the day cannot be told.
    int64_t ToTime() const;
    // "%04d-%02d-%02d".
    std::string ToString() const;
    // Reads "%04d-%02d-%02d" (parts the text lacks keep their values; a text with none clears the record)
    // and normalises an overflowing day through the time value.
    void FromString(const char* text);
    void CopyFrom(const vqCalendarDate& other) { *this = other; }
    bool IsLeapYear() const;
    // 0 for a month outside 1 to 12.
    static int DaysInMonthOf(int year, int month);
    int DaysInMonth() const { return DaysInMonthOf(year, month); }
    // The next day; the week day and the semester stay as they were.
    void NextDay();
    void UpdateSemester();
    // False for a null or unset other.
    bool IsSameSemester(const vqCalendarDate* other);
    std::string GetSemesterText() const;
    // The period of that kind around this date into start and end (either may be null).
    void GetPeriod(vqCalendarDate* start, vqCalendarDate* end, int kind) const;
    static int GetSpringEveMonth(int year);
    static int GetSpringEveDay(int year);

    // The timetable names the same operations so.
    static vqCalendarDate Create(int year, int month, int day, int weekday) {
        return create(year, month, day, weekday);
    }
    void SetFromTime(int64_t time) { SetTime(time); }
    void ParseString(const std::string& text) { FromString(text.c_str()); }
    void ComputeSemester() { UpdateSemester(); }
    void CopyFrom(const vqCalendarDate* other) {
        if (other)
            *this = *other;
    }
    bool SameSemester(const vqCalendarDate* other) { return IsSameSemester(other); }
    static int BoundaryMonth(int year) { return GetSpringEveMonth(year); }
    static int BoundaryDay(int year) { return GetSpringEveDay(year); }
};

// The Spring Festival eve of the years the built-in table does not hold, from a lunar calendar that the
// exam scores feature provides; without it such years take 14 February.
class vqSpringEveServices {
public:
    static constexpr const char* kServiceName = "vqSpringEveServices";
    virtual ~vqSpringEveServices() = default;
    // False when the eve of that year cannot be told.
    virtual bool FindSpringEve(int /*year*/, int* /*month*/, int* /*day*/) { return false; }
};

inline vqSpringEveServices& GetSpringEveServices() {
    return vqServiceSlot<vqSpringEveServices>::get();
}
