/*
 * Checks that SaveGpsLocation takes over each finite location at once but writes the settings out
 * only when more than ten seconds have passed since the last write. The steps share one clock and
 * one settings document, so each relies on those before it.
 */
#include "ui/common/vqGpsLocation.h"

#include "base/vqJson.h"
#include "testing/FakeSettingsDocuments.h"
#include "tests/ui/UiTestClock.h"

#include <gtest/gtest.h>

#include <limits>

TEST(GpsLocation, TheSettingsAreSavedAtMostOnceInTenSecondsOfAClockThatGoesForward) {
    UiTestClock clock;
    vqtest::FakeSettingsDocuments app;
    // Far from any save an earlier test of this process made.
    clock.setTimeOfDay(clock.now() + 1'000'000'000);

    SaveGpsLocation(116.25f, 39.5f);
    EXPECT_EQ(app.saves, 1);
    clock.advance(9'000);
    SaveGpsLocation(117.0f, 40.0f);
    EXPECT_EQ(app.saves, 1) << "within 10 s";
    float lng = 0, lat = 0;
    ASSERT_TRUE(GetCurrentGpsLocation(&lng, &lat));
    EXPECT_FLOAT_EQ(lng, 117.0f) << "the location follows every call";
    EXPECT_FLOAT_EQ(lat, 40.0f);
    EXPECT_FLOAT_EQ(app.settings.getChildFloat("gps", "curlng", 0), 117.0f);
    EXPECT_FLOAT_EQ(app.settings.getChildFloat("gps", "curlat", 0), 40.0f);

    // Together with the 9 s above this is 10.001 s after the first save.
    clock.advance(1'001);
    SaveGpsLocation(118.0f, 41.0f);
    EXPECT_EQ(app.saves, 2);

    clock.setTimeOfDay(clock.now() - 60'000);
    SaveGpsLocation(119.0f, 42.0f);
    EXPECT_EQ(app.saves, 2) << "the clock went back";

    // One bad coordinate rejects the pair, so the valid 1.0 beside it is not taken either.
    SaveGpsLocation(std::numeric_limits<float>::infinity(), 1.0f);
    SaveGpsLocation(1.0f, std::numeric_limits<float>::quiet_NaN());
    ASSERT_TRUE(GetCurrentGpsLocation(&lng, &lat));
    EXPECT_FLOAT_EQ(lng, 119.0f) << "no number, no location";
    std::string text;
    ASSERT_TRUE(app.settings.toString(&text));
    vqJson reread;
    // JSON has no form for infinity or NaN, so either one in the settings would make the text
    // unreadable.
    EXPECT_TRUE(reread.parse(text.c_str())) << text;
}
