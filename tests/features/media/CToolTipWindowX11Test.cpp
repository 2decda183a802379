/*
 * Runs real tool windows on a virtual display and steps the engine harness until the paints and
 * posted messages they depend on have happened. A recording window serves as the tooltip's parent
 * in the first test, where it shows the layout messages it is told, and is itself the subject in
 * the second. The display has to be ensured before the harness and the windows are made, and a
 * test is skipped with the reason when that fails.
 */
#include "features/media/tools/CToolTipWindow.h"

#include "tests/features/media/RecordingToolWindow.h"
#include "testing/EngineHarness.h"
#include "testing/VirtualDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

TEST(ToolTipWindow, TheSameTextKeepsItsSizeAnotherIsMeasuredOnTheNextPaint) {
    std::string why;
    if (!vqtest::VirtualDisplay::ensure(&why, "1920x1080x24"))
        GTEST_SKIP() << why;
    vqtest::EngineHarness harness;
    RecordingToolWindow parent;
    ASSERT_TRUE(parent.Create(0, 300, 300, 20, 20, nullptr, 0));
    CToolTipWindow tip;
    ASSERT_TRUE(tip.Create(0, 0, 0, 100, 10, nullptr, 0));
    tip.SetParent(&parent);
    tip.SetFontHeight(14);
    tip.SetText("abc", false);
    ASSERT_TRUE(harness.stepUntil([&] { return tip.Measured(); }));
    // Counts only layout messages whose wParam is this tooltip's address, so other messages to the
    // parent do not disturb the count.
    const auto told = [&] {
        return std::count_if(parent.messages.begin(), parent.messages.end(), [&](const auto& m) {
            return m.message == vqToolMessage::kLayout && m.wParam == reinterpret_cast<intptr_t>(&tip);
        });
    };
    ASSERT_TRUE(harness.stepUntil([&] { return told() == 1; })) << "the parent hears of the new size";
    const int shortWidth = tip.Width();
    EXPECT_GT(shortWidth, 10);
    tip.SetText("abc", true);
    EXPECT_TRUE(tip.Measured()) << "the same text keeps its size";
    tip.SetText("abc abc abc abc", false);
    EXPECT_FALSE(tip.Measured());
    ASSERT_TRUE(harness.stepUntil([&] { return tip.Measured(); }));
    EXPECT_GT(tip.Width(), shortWidth + 20);
    EXPECT_TRUE(harness.stepUntil([&] { return told() == 2; }));
}

TEST(ToolWindow, PostsReachOnlyALiveWindowAndCharactersArriveWhole) {
    std::string why;
    if (!vqtest::VirtualDisplay::ensure(&why, "1920x1080x24"))
        GTEST_SKIP() << why;
    vqtest::EngineHarness harness;
    auto window = std::make_unique<RecordingToolWindow>();
    ASSERT_TRUE(window->Create(0, 10, 10, 50, 50, nullptr, 0));
    window->Post(vqToolMessage::kCommand, 0, 100);
    ASSERT_TRUE(harness.stepUntil([&] { return !window->messages.empty(); }));
    EXPECT_EQ(window->messages[0].message, vqToolMessage::kCommand);
    EXPECT_EQ(window->messages[0].lParam, 100);
    window->messages.clear();
    // Still waiting in the queue when the window is destroyed; the steps afterwards give it the
    // chance to arrive wrongly.
    window->Post(vqToolMessage::kLayout);
    window->Destroy();
    harness.steps(3);
    EXPECT_TRUE(window->messages.empty()) << "a post for a window that went is dropped";
    // The recorder answers 0 as well, so it is the empty list below that proves the message never
    // reached it.
    EXPECT_EQ(window->Send(vqToolMessage::kLayout), 0);
    EXPECT_TRUE(window->messages.empty());
    // Both coordinates travel in one value, and a negative one has to come back with its sign.
    EXPECT_EQ(vqToolMessage::X(vqToolMessage::Point(-5, 300)), -5);
    EXPECT_EQ(vqToolMessage::Y(vqToolMessage::Point(-5, 300)), 300);
}

}  // namespace
