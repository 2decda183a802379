#include "app/start/vqBrowserStart.h"
#include "testing/RecordingPlatform.h"

#include <gtest/gtest.h>

namespace {

// The browser library is nothing the first frame needs: it is asked for only once that frame is drawn,
// and handed its bridge once, when its files are in.
TEST(BrowserStart, WaitsForTheFirstFrameThenForTheWorkerAndNotifiesOnce) {
    vqtest::RecordingPlatform platform;
    vqBrowserStart start;

    start.Step(platform, 1);
    EXPECT_EQ(platform.browserPreloadAsks, 0);

    platform.browserPreloaded = false;
    start.Step(platform, 2);
    start.Step(platform, 3);
    EXPECT_EQ(platform.browserPreloadAsks, 2);
    EXPECT_EQ(platform.browserNotifies, 0);

    platform.browserPreloaded = true;
    start.Step(platform, 4);
    start.Step(platform, 5);
    EXPECT_EQ(platform.browserNotifies, 1);
    EXPECT_EQ(platform.browserPreloadAsks, 3);
    EXPECT_TRUE(start.IsDone());
}

}  // namespace
