#pragma once

#include <cstdint>
#include <string>

// One calendar day of the local clock.
struct vqSignInDay {
    int year = 0;
    int month = 0;
    int day = 0;
    // "%04u-%02u-%02u", as the statistics requests take it.
    std::string Text() const;
};

// The days the sign-in statistics ask about, read once from the clock: D0 today, D1 to D6 the six days
// before, D7 the day 29 days before today (so D7 to D0 are 30 days). Days are counted on the calendar,
// so a daylight-saving change in between moves no day.
class vqSignInDates {
public:
    static constexpr int kDays = 8;
    static constexpr int kMonthBack = 29;

    explicit vqSignInDates(int64_t now);
    const vqSignInDay& Day(int index) const { return m_days[index]; }
    std::string Text(int index) const { return m_days[index].Text(); }
    // The calendar day that many days before the local day of the time.
    static vqSignInDay DaysBefore(int64_t now, int days);

private:
    vqSignInDay m_days[kDays];
};
