/*
 * Checks that limitSoftwareRasterThreads fills in LP_NUM_THREADS when it is unset and leaves a
 * count that is already there alone. The environment belongs to the whole process, so the fixture
 * saves the variable before the test and puts it back afterwards.
 */
#include "engine/gl/RasterThreads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

namespace {

// The process's own count, put back after each case.
class RasterThreadsSetting : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* value = std::getenv(kName))
            m_saved = value;
    }
    void TearDown() override {
        if (m_saved)
            setenv(kName, m_saved->c_str(), 1);
        else
            unsetenv(kName);
    }
    static constexpr const char* kName = "LP_NUM_THREADS";

private:
    // Empty when the variable was not set at all, so that TearDown unsets it instead of writing a
    // value.
    std::optional<std::string> m_saved;
};

TEST_F(RasterThreadsSetting, AFewThreadsUnlessTheUserChoseACount) {
    const unsigned int cpus = std::thread::hardware_concurrency();
    ASSERT_GT(cpus, 0u);
    // A machine with fewer processors than the limit expects its own count.
    const std::string few = std::to_string(std::min(cpus, engine::gl::kSoftwareRasterThreads));
    const struct {
        std::optional<std::string> before;
        std::string after;
    } cases[] = {{std::nullopt, few}, {"32", "32"}, {"0", "0"}};
    for (const auto& c : cases) {
        if (c.before)
            setenv(kName, c.before->c_str(), 1);
        else
            unsetenv(kName);
        engine::gl::limitSoftwareRasterThreads();
        const char* after = std::getenv(kName);
        ASSERT_NE(after, nullptr) << c.before.value_or("unset");
        EXPECT_EQ(after, c.after) << c.before.value_or("unset");
    }
}

}  // namespace
