#pragma once

#include <cstdint>
#include <string>

// Dates and times: 64-bit seconds since 1970 UTC, turned into the short labels the screens show, in the
// words of vqDateWords.h, and read back from the texts servers send. Calendar work uses the local time zone; "now" comes from
// vq_now (see vqClock.h). Formatting routines write into a caller's buffer of kVqDateTextSize bytes.

constexpr int kVqDateTextSize = 64;

// "yyyy-mm-dd hh:mm:ss" (or the date alone); time null means now.
void vq_format_date_time(char* buf, const int64_t* time, bool withTime);
// Parts: 1 year, 2 month, 4 day, 8 weekday, 0x10 hour, 0x20 minute, 0x40 second; 0x400 uses "-" instead
// of the date words.
void vq_format_date(char* buf, int64_t time, int parts);
// Today, yesterday, the day before, or the day, month and day, or the full date; buf unchanged when time
// cannot be converted.
void vq_format_day_label(char* buf, const int64_t* time);
void vq_format_relative_time(char* buf, const int64_t* time, bool appendTime, bool twentyFourHour);
void vq_format_short_date_time(char* buf, const int64_t* time);
// The period of the day and the hour on a 12-hour clock with the minute (the 24-hour clock when the words
// have no periods).
void vq_format_period_time(char* buf, const int64_t* time);
// What is left until the deadline in one unit: seconds, minutes, hours, days, months or years.
void vq_format_time_left(char* buf, int64_t deadline);
// The short time of a post or work, of a text "yyyy-mm-dd hh:mm": "hh:mm" on the day of now, "mm-dd hh:mm" in
// its year, else "yyyy-mm-dd"; a text without a date is returned as it is.
std::string vq_format_post_time(const std::string& text, int64_t now);

const char* vq_weekday_name(int weekday);
int vq_weekday_of(int year, int month, int day);
bool vq_is_leap_year(int year);
int vq_days_in_month(int year, int month0);
int64_t vq_day_start(int64_t time);
void vq_day_range(int64_t time, int64_t* start, int64_t* end);
// Sunday 00:00:00 to Saturday 23:59:59.
void vq_week_range(int64_t time, int64_t* start, int64_t* end);
void vq_month_range(int64_t time, int64_t* start, int64_t* end);
bool vq_is_same_day(int64_t a, int64_t b);
// yyyymmdd of the local date (time null means now).
int vq_date_number(const int64_t* time);
int64_t vq_date_number_to_time(int yyyymmdd);
int64_t vq_add_local_offset(int64_t time);
int64_t vq_sub_local_offset(int64_t time);

// "yy-mm-dd hh:mm:ss" and the like: six numbers separated by anything; two-digit years are 20yy.
int64_t vq_parse_date_time(const char* text);
// "/Date(<seconds or milliseconds>+0800)/" to seconds.
int64_t vq_parse_json_date(const char* text);
int64_t vq_parse_http_date(const char* text);
