#include "platform/win/vqGtkHost.h"

#include "os/gtk/GtkSession.h"
#include "testing/EngineHarness.h"
#include "testing/VirtualDisplay.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

TEST(GtkHost, WithoutADisplayGtkIsNotAvailableAndStepsDoNothing) {
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    vqtest::EngineHarness harness;
    EXPECT_FALSE(vqGtkHost::Ensure());
    EXPECT_FALSE(vqGtkHost::Ensure()) << "a failed start is not tried again";
    os::GtkSession::step();
    harness.steps(3);
    EXPECT_FALSE(os::GtkSession::started());
}

TEST(GtkHost, TheEnginesFramesStepGtkWithoutBlocking) {
    std::string why;
    if (!vqtest::VirtualDisplay::ensure(&why))
        GTEST_SKIP() << why;
    vqtest::EngineHarness harness;
    ASSERT_TRUE(vqGtkHost::Ensure());
    EXPECT_EQ(os::GtkSession::ownerWindow(), 0ul) << "a headless view has no window to stay above";
    bool ran = false;
    g_idle_add(
        [](gpointer flag) {
            *static_cast<bool*>(flag) = true;
            return G_SOURCE_REMOVE;
        },
        &ran);
    // The frames return although GTK has nothing more to do: stepping never waits.
    EXPECT_TRUE(harness.stepUntil([&ran] { return ran; }));
}

}  // namespace
