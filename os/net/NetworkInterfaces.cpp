#include "os/net/NetworkInterfaces.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace os::net {

bool HasLiveNetwork() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return false;
    bool alive = false;
    for (const ifaddrs* entry = list; entry && !alive; entry = entry->ifa_next) {
        const unsigned flags = entry->ifa_flags;
        const bool running = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
        const int family = entry->ifa_addr ? entry->ifa_addr->sa_family : AF_UNSPEC;
        alive = running && (family == AF_INET || family == AF_INET6);
    }
    freeifaddrs(list);
    return alive;
}

}  // namespace os::net
