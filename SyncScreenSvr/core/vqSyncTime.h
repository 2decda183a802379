#pragma once

#include <cstdint>

// Time as the library reads it. Tests swap the calendar source to step past idle time-outs and rate
// windows without waiting.
namespace vqSyncTime {

// Seconds of a monotonic clock, with microsecond resolution.
double now();
// Calendar seconds (the wall clock unless a test installed its own source).
int64_t calendarNow();

using CalendarSource = int64_t (*)();
// nullptr restores the wall clock.
void setCalendarSource(CalendarSource source);

// Microseconds of the monotonic clock (or of the source a test installed): what media clocks run on.
int64_t monotonicMicros();

using MonotonicSource = int64_t (*)();
// nullptr restores the monotonic clock.
void setMonotonicSource(MonotonicSource source);

}  // namespace vqSyncTime
