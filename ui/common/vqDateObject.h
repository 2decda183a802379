#pragma once

#include "engine/core/CCObject.h"

#include <cstdint>
#include <string>

// A local calendar date and time of day, with its weekday and its school term kept in step. A date whose
// year, month or day is 0 is empty. Years run from 1 to 9999: an operation that would leave that span, or
// an impossible date, fails and leaves every field as it was.
class vqDateObject : public cocos2d::CCObject {
public:
    // Set to now, autoreleased.
    static vqDateObject* create();
    vqDateObject();
    ~vqDateObject() override;

    void setNow();
    // Times of 0 or less, and times the local-time conversion cannot turn into a year of 1 to 9999, empty
    // the date.
    void setTime(int64_t t);
    void initWithTime(int64_t t) { setTime(t); }
    // 0 for an empty date and for dates up to 1 January 1970.
    int64_t getTime() const;

    bool setDate(int year, int month, int day);
    bool addYears(int n);
    bool addMonths(int n);
    bool addDays(int n);
    // Days first, then months, then years; all or nothing.
    bool add(int years, int months, int days);
    vqDateObject* copyFrom(const vqDateObject& other);

    // A 0 argument stands for this date's year or month.
    bool isLeapYear(int year) const;
    int getDaysOfMonth(int year, int month) const;
    // 0 Sunday ... 6 Saturday.
    static int calcWeekday(int year, int month, int day);
    // The last day of the first term in the months before September.
    static int getTermChangeMonth(int year);
    static int getTermChangeDay(int year);

    bool isEmpty() const { return year == 0 || month == 0 || day == 0; }
    bool isToday() const;
    bool isYesterday() const;
    bool isTomorrow() const;
    bool isSameDay(const vqDateObject& other) const;
    // The text key "@vqdate_today", "@vqdate_yesterday" or "@vqdate_tomorrow" when this date is that day
    // seen from reference, else null.
    const char* dayWordFrom(const vqDateObject& reference) const;

    // Runs of y, M, d, h, m and s become the year, month, day, hour, minute and second; the first run's
    // length chooses the width (a multiple of 4 pads to 4 digits, 2 more pads to 2, odd lengths none).
    std::string format(const std::string& pattern) const;

    // Types 1 to 10: this week, the last seven days, this month, since a month ago, this year, since a
    // year ago, this term, since the previous term began, this school year, since the previous school
    // year began. Any other type empties both ends.
    void getPeriodRange(int type, vqDateObject* start, vqDateObject* end) const;

    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int weekday = 0;
    int term = 0;
    int schoolYear = 0;

private:
    struct Fields;
    Fields fields() const;
    void assign(const Fields& saved);
    void clear();
    // Sets the date without checks and brings weekday, term and school year in step.
    void placeDate(int y, int m, int d);
    void applyTermRule();
    bool inSecondTerm() const;
};
