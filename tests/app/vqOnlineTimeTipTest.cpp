#include "app/loop/vqOnlineTimeTip.h"
#include "runtime/CPlatformInterface.h"
#include "testing/RecordingPlatform.h"
#include "testing/ScopedService.h"

#include <gtest/gtest.h>

namespace {

TEST(OnlineTimeTip, ALongAbsenceStillMovesOneReminderPerCall) {
    vqtest::RecordingPlatform platform;
    vqtest::ScopedService<CPlatformInterface> platformRegistered(platform);
    vqOnlineTimeTip tip;
    const int expectedStages[] = {1, 2, 3, 3};
    for (int stage : expectedStages) {
        tip.ShowDue(5000);
        EXPECT_EQ(tip.GetStage(), stage);
    }
    EXPECT_EQ(platform.boxes.size(), 3u) << "each reminder once";
}

}  // namespace
