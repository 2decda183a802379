#include "os/DeviceInfo.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <unistd.h>

#include <openssl/evp.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace os {
namespace {

constexpr size_t kMachineIdLength = 32;
// Mixed into the hash so that our id differs from what other programs derive from the same machine id.
constexpr std::string_view kIdLabel = "quillan-device:";

std::string readMachineId(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    char buffer[kMachineIdLength + 2] = {};
    in.read(buffer, sizeof(buffer));
    std::string id(buffer, static_cast<size_t>(in.gcount()));
    if (!id.empty() && id.back() == '\n') {
        id.pop_back();
    }
    if (id.size() != kMachineIdLength || id.find_first_not_of("0123456789abcdef") != std::string::npos) {
        return {};
    }
    return id;
}

std::string sha256Hex(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &size, EVP_sha256(), nullptr) != 1) {
        return {};
    }
    std::string hex;
    for (unsigned int i = 0; i < size; ++i) {
        hex += "0123456789abcdef"[digest[i] >> 4];
        hex += "0123456789abcdef"[digest[i] & 0xf];
    }
    return hex;
}

}  // namespace

std::string DeviceInfo::deviceId() {
    for (const char* file : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        std::string id = deviceIdFrom(file);
        if (!id.empty()) {
            return id;
        }
    }
    return {};
}

std::string DeviceInfo::deviceIdFrom(const std::filesystem::path& machineIdFile) {
    const std::string machineId = readMachineId(machineIdFile);
    return machineId.empty() ? std::string() : sha256Hex(std::string(kIdLabel) + machineId);
}

std::string DeviceInfo::hostIpv4() {
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) {
        return {};
    }
    std::vector<InterfaceAddress> addresses;
    for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
        if (entry->ifa_addr != nullptr && entry->ifa_addr->sa_family == AF_INET) {
            addresses.push_back(
                {reinterpret_cast<const sockaddr_in*>(entry->ifa_addr)->sin_addr.s_addr, entry->ifa_flags});
        }
    }
    ::freeifaddrs(list);
    return pickHostIpv4(addresses);
}

std::string DeviceInfo::pickHostIpv4(const std::vector<InterfaceAddress>& addresses) {
    std::string picked;
    for (const InterfaceAddress& address : addresses) {
        const bool loopback = (address.flags & IFF_LOOPBACK) != 0 || (ntohl(address.ipv4) >> 24) == 127;
        if ((address.flags & IFF_UP) == 0 || loopback) {
            continue;
        }
        char text[INET_ADDRSTRLEN];
        in_addr value{address.ipv4};
        if (::inet_ntop(AF_INET, &value, text, sizeof(text)) != nullptr) {
            picked = text;
        }
    }
    return picked;
}

std::string DeviceInfo::hostName() {
    char name[256] = {};
    if (::gethostname(name, sizeof(name) - 1) != 0) {
        return {};
    }
    return name;
}

std::string DeviceInfo::macText() {
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) {
        return kNoMacText;
    }
    std::vector<HardwareAddress> addresses;
    for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
        if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_PACKET) {
            continue;
        }
        const auto* link = reinterpret_cast<const sockaddr_ll*>(entry->ifa_addr);
        HardwareAddress address;
        address.flags = entry->ifa_flags;
        const size_t length = std::min<size_t>(link->sll_halen, address.bytes.size());
        std::copy(link->sll_addr, link->sll_addr + length, address.bytes.begin());
        addresses.push_back(address);
    }
    ::freeifaddrs(list);
    return pickMacText(addresses);
}

std::string DeviceInfo::pickMacText(const std::vector<HardwareAddress>& addresses) {
    for (const HardwareAddress& address : addresses) {
        const bool none =
            std::all_of(address.bytes.begin(), address.bytes.end(), [](unsigned char b) { return b == 0; });
        if ((address.flags & IFF_LOOPBACK) != 0 || none) {
            continue;
        }
        const size_t count = address.bytes[6] != 0 && address.bytes[7] != 0 ? 8 : 6;
        std::string text;
        for (size_t i = 0; i < count; ++i) {
            char pair[4];
            std::snprintf(pair, sizeof(pair), i == 0 ? "%02X" : "-%02X", address.bytes[i]);
            text += pair;
        }
        return text;
    }
    return kNoMacText;
}

}  // namespace os
