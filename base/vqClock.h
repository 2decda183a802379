#pragma once

#include <cstdint>

// The wall clock behind every "now" of the date routines, and the monotonic counter.

// Seconds since 1970-01-01 00:00:00 UTC.
int64_t vq_now();
// Replaces the wall clock (tests pin "now" this way); null restores it.
void vq_set_now_source(int64_t (*source)());
// Milliseconds since 1970 on the same wall clock, for waits shorter than a few seconds: a replaced
// clock's seconds times 1000, else the system clock's own milliseconds.
int64_t vq_now_milliseconds();

// Splits the monotonic counter into whole seconds (out[0]) and microseconds (out[1]); returns 0.
int vq_perf_time(int* out);
int64_t vq_now_microseconds();
double vq_now_seconds();
