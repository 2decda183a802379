/*
 * Sends real signals to the test process to check that os::QuitSignals passes them to its
 * callback, allows one installed instance at a time and restores the earlier handlers when
 * destroyed.
 */
#include "os/QuitSignals.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <future>

namespace {

TEST(QuitSignals, EachSignalReachesTheWatcherInsteadOfEndingTheProcess) {
    for (int signal : {SIGTERM, SIGINT}) {
        std::promise<int> heard;
        std::future<int> number = heard.get_future();
        // Setting a promise twice throws, so only the first call may reach it.
        std::atomic<bool> once{false};
        // Destroyed at the end of each pass, which frees the place for the next signal's watcher
        // to install.
        os::QuitSignals signals([&](int got) {
            if (!once.exchange(true))
                heard.set_value(got);
        });
        ASSERT_TRUE(signals.installed());
        ASSERT_EQ(::kill(::getpid(), signal), 0);
        // A guard against a fault, never a timing.
        ASSERT_EQ(number.wait_for(std::chrono::seconds(5)), std::future_status::ready) << signal;
        EXPECT_EQ(number.get(), signal);
    }
}

TEST(QuitSignals, TheHandlersFromBeforeComeBackAndASecondInstanceInstallsNothing) {
    struct sigaction before {};
    ::sigaction(SIGTERM, nullptr, &before);
    {
        os::QuitSignals first([](int) {});
        ASSERT_TRUE(first.installed());
        struct sigaction during {};
        ::sigaction(SIGTERM, nullptr, &during);
        EXPECT_NE(during.sa_handler, before.sa_handler);
        // Made while the first is still installed, and destroyed before it, being declared later.
        os::QuitSignals second([](int) {});
        EXPECT_FALSE(second.installed());
    }
    struct sigaction after {};
    ::sigaction(SIGTERM, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
}

}  // namespace
