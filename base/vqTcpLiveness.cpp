#include "base/vqTcpLiveness.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

namespace {

constexpr int kKeepIdleSeconds = 30, kKeepProbeSeconds = 10, kKeepProbes = 3;

bool setInt(int fd, int level, int option, int value) {
    return ::setsockopt(fd, level, option, &value, sizeof value) == 0;
}

}  // namespace

bool vq_watch_tcp_liveness(int fd) {
    bool ok = setInt(fd, SOL_SOCKET, SO_KEEPALIVE, 1);
    ok = setInt(fd, IPPROTO_TCP, TCP_KEEPIDLE, kKeepIdleSeconds) && ok;
    ok = setInt(fd, IPPROTO_TCP, TCP_KEEPINTVL, kKeepProbeSeconds) && ok;
    ok = setInt(fd, IPPROTO_TCP, TCP_KEEPCNT, kKeepProbes) && ok;
    return setInt(fd, IPPROTO_TCP, TCP_USER_TIMEOUT, kVqTcpUserTimeoutMs) && ok;
}
