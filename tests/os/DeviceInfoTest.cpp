#include "os/DeviceInfo.h"

#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <net/if.h>

#include <fstream>

namespace {

using os::DeviceInfo;

class DeviceInfoTest : public vqtest::TempHomeTest {};

TEST_F(DeviceInfoTest, DeviceIdIsAStableHashOfAValidMachineId) {
    const std::string machineId = "0123456789abcdef0123456789abcdef";
    // Pinned: a changed hash would make every computer look new to the servers.
    const std::string expected = "509fea9de2770d870f591c075b3636eaebd2c565d6d52835556d47b088e46b49";
    struct Case {
        std::string contents;
        std::string id;
    };
    const Case cases[] = {
        {machineId + "\n", expected},
        {machineId, expected},
        {"fedcba9876543210fedcba9876543210\n", "other"},
        {"", ""},
        {"uninitialized\n", ""},
        {machineId.substr(1) + "\n", ""},
        {machineId + "0\n", ""},
        {"0123456789ABCDEF0123456789ABCDEF\n", ""},
        {machineId + "\n" + std::string(1 << 16, 'x'), ""},
    };
    for (const Case& c : cases) {
        const auto file = home.writeFile("machine-id", c.contents);
        const std::string id = DeviceInfo::deviceIdFrom(file);
        if (c.id == "other") {
            EXPECT_EQ(id.size(), 64u);
            EXPECT_NE(id, expected);
        } else {
            EXPECT_EQ(id, c.id) << c.contents.substr(0, 40);
        }
    }
    EXPECT_EQ(DeviceInfo::deviceIdFrom(home.root() / "missing"), "");
}

TEST(DeviceInfo, HostAddressIsTheLastNonLoopbackAddressOfAnInterfaceThatIsUp) {
    struct Case {
        std::vector<std::pair<const char*, unsigned>> addresses;
        std::string expected;
    };
    const unsigned up = IFF_UP;
    const Case cases[] = {
        {{}, ""},
        {{{"127.0.0.1", up | IFF_LOOPBACK}}, ""},
        {{{"192.168.1.5", up}, {"10.0.0.7", up}}, "10.0.0.7"},
        {{{"192.168.1.5", up}, {"10.0.0.7", 0}}, "192.168.1.5"},
        {{{"172.16.0.2", up}, {"127.0.1.1", up}}, "172.16.0.2"},
        {{{"172.16.0.2", up}, {"169.254.3.3", up | IFF_LOOPBACK}}, "172.16.0.2"},
    };
    for (const Case& c : cases) {
        std::vector<DeviceInfo::InterfaceAddress> addresses;
        for (const auto& [text, flags] : c.addresses) {
            addresses.push_back({::inet_addr(text), flags});
        }
        EXPECT_EQ(DeviceInfo::pickHostIpv4(addresses), c.expected);
    }
    const std::string host = DeviceInfo::hostIpv4();
    EXPECT_NE(host.rfind("127.", 0), 0u) << host;
}

TEST(DeviceInfo, MacTextIsTheFirstHardwareAddressInSixOrEightPairs) {
    using Bytes = std::array<unsigned char, 8>;
    const Bytes six{0x00, 0x1a, 0x2b, 0x3c, 0x4d, 0xfe, 0, 0};
    const Bytes eight{0x02, 0x42, 0xac, 0x11, 0x00, 0x02, 0x9a, 0x01};
    const Bytes halfTail{0x02, 0x42, 0xac, 0x11, 0x00, 0x02, 0x9a, 0x00};
    struct Case {
        std::vector<DeviceInfo::HardwareAddress> addresses;
        std::string expected;
    };
    const Case cases[] = {
        {{}, "00-50-56-C0-00-08"},
        {{{Bytes{}, IFF_LOOPBACK | IFF_UP}}, "00-50-56-C0-00-08"},
        {{{six, IFF_UP}, {eight, IFF_UP}}, "00-1A-2B-3C-4D-FE"},
        {{{eight, 0}}, "02-42-AC-11-00-02-9A-01"},
        {{{halfTail, IFF_UP}}, "02-42-AC-11-00-02"},
        {{{six, IFF_LOOPBACK}, {Bytes{}, IFF_UP}, {eight, IFF_UP}}, "02-42-AC-11-00-02-9A-01"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DeviceInfo::pickMacText(c.addresses), c.expected);
    }
    const std::string live = DeviceInfo::macText();
    EXPECT_TRUE(live.size() == 17 || live.size() == 23) << live;
    EXPECT_EQ(live, DeviceInfo::macText());
}

TEST(DeviceInfo, HostNameIsTheKernelsHostName) {
    std::ifstream in("/proc/sys/kernel/hostname");
    std::string expected;
    std::getline(in, expected);
    EXPECT_EQ(DeviceInfo::hostName(), expected);
}

}  // namespace
