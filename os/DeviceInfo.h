#pragma once

#include <netinet/in.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace os {

// Facts that identify this computer to the servers.
class DeviceInfo {
public:
    struct InterfaceAddress {
        in_addr_t ipv4 = 0;  // network byte order
        unsigned flags = 0;  // IFF_* of the interface
    };

    // A stable id of this computer: 64 lower-case hex digits hashed from the machine id, so the machine id
    // itself never leaves the computer. Empty when the machine has no valid id.
    static std::string deviceId();
    static std::string deviceIdFrom(const std::filesystem::path& machineIdFile);

    // The last IPv4 address of an interface that is up and not a loopback one; "" when none.
    static std::string hostIpv4();
    static std::string pickHostIpv4(const std::vector<InterfaceAddress>& addresses);

    static std::string hostName();

    struct HardwareAddress {
        std::array<unsigned char, 8> bytes{};  // past the address's length: zero
        unsigned flags = 0;                    // IFF_* of the interface
    };
    // The hardware address of the first interface that has one and is not a loopback one, as upper-case
    // hex pairs joined by "-": all eight bytes when the last two are both set, else six. A fixed text
    // when there is none, as the servers expect some address.
    static std::string macText();
    static std::string pickMacText(const std::vector<HardwareAddress>& addresses);
    static constexpr const char* kNoMacText = "00-50-56-C0-00-08";
};

}  // namespace os
