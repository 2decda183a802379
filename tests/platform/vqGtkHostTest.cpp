#include "platform/win/vqGtkHost.h"

#include "os/gtk/GtkSession.h"
#include "testing/EngineHarness.h"
#include "testing/VirtualDisplay.h"

#include "engine/core/CCDirector.h"

#include <glib-unix.h>
#include <glib.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

TEST(GtkHost, WithoutADisplayGtkIsNotAvailableAndStepsDoNothing) {
    vqtest::ExpectWithoutADisplay([] {
        vqtest::EngineHarness harness;
        if (vqGtkHost::Ensure())
            return std::string("GTK started");
        if (vqGtkHost::Ensure())
            return std::string("a failed start was tried again");
        os::GtkSession::step();
        harness.steps(3);
        return std::string(os::GtkSession::started() ? "a step started GTK" : "");
    });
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

// An idle GTK keeps nothing of the engine's loop running: the loop may rest until GTK's next timer (a
// quarter of a second at most), and a descriptor of GTK's with something to read wakes it at once.
TEST(GtkHost, TheLoopRestsUntilGtkHasSomethingToDo) {
    std::string why;
    if (!vqtest::VirtualDisplay::ensure(&why))
        GTEST_SKIP() << why;
    vqtest::EngineHarness harness;
    ASSERT_TRUE(vqGtkHost::Ensure());
    cocos2d::CCDirector& director = harness.director();
    harness.steps(3);
    EXPECT_GT(director.getIdleSeconds(), 0.2) << "GTK has nothing to do";

    guint timer = g_timeout_add(
        100, [](gpointer) -> gboolean { return G_SOURCE_CONTINUE; }, nullptr);
    harness.advance(0.3f);
    EXPECT_GT(director.getIdleSeconds(), 0);
    EXPECT_LE(director.getIdleSeconds(), 0.11) << "GTK's next timer";
    g_source_remove(timer);
    harness.advance(0.3f);
    EXPECT_GT(director.getIdleSeconds(), 0.2);

    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    bool read = false;
    guint watch = g_unix_fd_add(
        ends[0], G_IO_IN,
        [](gint fd, GIOCondition, gpointer flag) -> gboolean {
            char byte;
            EXPECT_EQ(::read(fd, &byte, 1), 1);
            *static_cast<bool*>(flag) = true;
            return G_SOURCE_CONTINUE;
        },
        &read);
    harness.steps(3);
    ASSERT_EQ(write(ends[1], "x", 1), 1);
    // The watch's thread hands the step to the loop, which stops resting for it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (director.getIdleSeconds() > 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    EXPECT_EQ(director.getIdleSeconds(), 0);
    harness.steps(2);
    EXPECT_TRUE(read);
    g_source_remove(watch);
    close(ends[0]);
    close(ends[1]);
}

}  // namespace
