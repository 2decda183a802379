#pragma once

#include <cstdint>

// Milliseconds since 1970 for the screens' timing rules (long press, double tap, unload passes).
// Tests replace the source to run these rules on a clock they step by hand.
int64_t UiNowMs();
// Null restores the wall clock.
void SetUiNowMsSource(int64_t (*source)());

// Milliseconds of a steady counter, for intervals that setting the time of day must not stretch or
// shrink (the click guard of buttons, hold times). Tests replace it as UiNowMs.
int64_t UiSteadyMs();
// Null restores the steady counter.
void SetUiSteadyMsSource(int64_t (*source)());
