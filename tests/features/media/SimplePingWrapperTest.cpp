/*
 * Checks SimplePingWrapper first over a scripted network whose echoes block until released, then
 * over the real loopback through GetSimplePingWrapper. In the first test HeldNetwork is the
 * meeting point: the test waits until an echo has begun, asks for a second ping while the first is
 * stuck, then opens the gate and polls for the one result. The mutex and its two condition
 * variables carry those signals between the wrapper's run and the test.
 */
#include "features/media/public/SimplePingWrapper.h"

#include "base/vqJson.h"
#include "os/net/IcmpChannel.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// Echoes that hold until the test lets them go, so that a run can be caught in its echoes.
struct HeldNetwork {
    std::mutex mutex;
    std::condition_variable released;
    bool open = false;
    int echoesStarted = 0;
    std::condition_variable started;

    // The echo captures this, so the HeldNetwork must outlive every run made from it; the test
    // declares it before the wrapper, which is therefore destroyed first.
    SimplePing::Network Make() {
        SimplePing::Network network;
        network.resolve = [](const std::string&) { return std::optional<std::string>("127.0.0.1"); };
        network.open = [] { return true; };
        network.echo = [this](const std::string&, int) {
            std::unique_lock<std::mutex> lock(mutex);
            ++echoesStarted;
            started.notify_all();
            // Waiting gives the mutex up, so WaitStarted and Release can take it. Once open is
            // set, later echoes pass straight through.
            released.wait(lock, [this] { return open; });
            return SimplePing::Echo{SimplePing::kOk, 32, 64, 1};
        };
        return network;
    }
    void Release() {
        std::lock_guard<std::mutex> lock(mutex);
        open = true;
        released.notify_all();
    }
    bool WaitStarted() {
        std::unique_lock<std::mutex> lock(mutex);
        return started.wait_for(lock, std::chrono::seconds(10), [this] { return echoesStarted > 0; });
    }
};

// The result the poll gets, waiting on the state with a generous bound.
std::optional<std::string> Poll(SimplePingWrapper& pings) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        // After ten seconds without a result the caller gets nullopt, so a lost result fails the
        // test instead of hanging it.
        if (std::optional<std::string> result = pings.TakeResult())
            return result;
        std::this_thread::yield();
    }
    return std::nullopt;
}

TEST(SimplePingWrapper, ANewPingNeverWaitsForTheRunningOneAndOnlyTheNewestResultArrives) {
    HeldNetwork network;
    std::vector<std::string> lines;
    std::mutex linesMutex;
    SimplePingWrapper pings([&] { return network.Make(); },
                            [&](const std::string& line) {
                                std::lock_guard<std::mutex> lock(linesMutex);
                                lines.push_back(line);
                            });
    ASSERT_TRUE(pings.Ping(1, "first.school.test", ""));
    ASSERT_TRUE(network.WaitStarted());
    // The first run is held in its echo: asking again returns at once.
    ASSERT_TRUE(pings.Ping(1, "10.1.2.3", ""));
    EXPECT_EQ(pings.GetState(), SimplePingWrapper::kRunning);
    EXPECT_EQ(pings.TakeResult(), std::nullopt);
    network.Release();
    const std::optional<std::string> result = Poll(pings);
    ASSERT_TRUE(result.has_value());
    vqJson json;
    ASSERT_TRUE(json.parse(result->c_str()));
    EXPECT_STREQ(json.getString("ip", ""), "10.1.2.3");
    EXPECT_EQ(pings.GetState(), SimplePingWrapper::kIdle);
    std::lock_guard<std::mutex> lock(linesMutex);
    EXPECT_EQ(lines.front(), "IP from gethostbyname - 127.0.0.1");
}

// The system's channel to the loopback, its lines in the report.
TEST(SimplePingWrapper, PingsTheLoopbackForReal) {
    if (!os::net::IcmpChannel::Open())
        GTEST_SKIP() << "this system gives no ICMP socket";
    SimplePingWrapper& pings = GetSimplePingWrapper();
    ASSERT_TRUE(pings.Ping(2, "127.0.0.1", ""));
    const std::optional<std::string> result = Poll(pings);
    ASSERT_TRUE(result.has_value());
    vqJson json;
    ASSERT_TRUE(json.parse(result->c_str()));
    EXPECT_EQ(json.getInt("state", -1), 0);
    EXPECT_EQ(json.getInt("recv", -1), 2);
}

}  // namespace
