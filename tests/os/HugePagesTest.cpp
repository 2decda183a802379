#include "os/HugePages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace {

bool hugePagesOn() {
    std::ifstream setting("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string line;
    return std::getline(setting, line) && line.find("[never]") == std::string::npos;
}

// The "THPeligible" line of the mapping that holds address in /proc/self/smaps; -1 when none is found.
int eligibleForHugePages(const void* address) {
    const auto wanted = reinterpret_cast<std::uintptr_t>(address);
    std::ifstream maps("/proc/self/smaps");
    bool inside = false;
    for (std::string line; std::getline(maps, line);) {
        std::uintptr_t start = 0;
        std::uintptr_t end = 0;
        char dash = 0;
        std::istringstream header(line);
        if (header >> std::hex >> start >> dash >> end && dash == '-') {
            inside = start <= wanted && wanted < end;
        } else if (inside && line.rfind("THPeligible:", 0) == 0) {
            return std::stoi(line.substr(std::strlen("THPeligible:")));
        }
    }
    return -1;
}

TEST(HugePages, ARegionStartsOnAHugePageIsZeroedAndWritableToItsEnd) {
    constexpr size_t kPage = os::HugePages::kPageSize;
    for (const size_t bytes : {kPage, 3 * kPage + 100}) {
        SCOPED_TRACE(bytes);
        auto* region = static_cast<unsigned char*>(os::HugePages::map(bytes));
        ASSERT_NE(region, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(region) % kPage, 0u);
        EXPECT_EQ(region[0], 0);
        EXPECT_EQ(region[bytes - 1], 0);
        std::memset(region, 0xA5, bytes);
        EXPECT_EQ(region[bytes - 1], 0xA5);
        if (hugePagesOn()) {
            EXPECT_EQ(eligibleForHugePages(region), 1);
        }
        os::HugePages::unmap(region, bytes);
    }
}

TEST(HugePages, ASizeThatWouldWrapPastTheTopIsRefusedNotMappedSmall) {
    for (const size_t bytes : {SIZE_MAX, SIZE_MAX - os::HugePages::kPageSize}) {
        SCOPED_TRACE(bytes);
        EXPECT_EQ(os::HugePages::map(bytes), nullptr);
    }
}

}  // namespace
