#pragma once

#include <cstdint>

// A local calendar date of the sign-in screens, stepped by days and weeks through the C library's local
// time conversions, so that month and year ends, leap days and daylight-saving days come out right.
struct vqSignDate {
    int year = 0;
    int month = 0;
    int day = 0;

    // The local date of the time.
    static vqSignDate FromTime(int64_t time);
    // Local midnight of the date, in standard time.
    int64_t Midnight() const;

    // 0 for the same month; else the seconds between the two months' first midnights, held within the int
    // range (negative when a's month is earlier). The seconds are counted in 64 bits, so dates far apart
    // keep their sign.
    static int CompareMonth(const vqSignDate& a, const vqSignDate& b);
    // 0 for the same date; else the seconds between the two midnights, held within the int range.
    static int Compare(const vqSignDate& a, const vqSignDate& b);
    void PrevDay();
    void NextDay();
    void PrevWeek();
    void NextWeek();

    bool operator==(const vqSignDate& other) const = default;
};

// Local midnight of the day holding time plus one day (one week); nothing is written without a result.
void vqNextDayStart(int64_t time, int64_t* out);
void vqNextWeekStart(int64_t time, int64_t* out);
