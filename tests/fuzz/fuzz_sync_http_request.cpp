// Bytes from a browser through the HTTP socket: requests cut from the stream by their header block and
// "Content-Length", the first line, headers and query parameters parsed, and the request path checked.
#include "SyncScreenSvr/core/vqSyncText.h"
#include "SyncScreenSvr/http/vqHttpSocket.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

class RequestReader : public vqHttpSocket {
public:
    RequestReader() { setCallbacks(onRequest, nullptr, nullptr); }

private:
    static void onRequest(vqBaseMsg* message, void*) {
        auto* request = static_cast<vqHttpMsg*>(message);
        std::string safe;
        vq_safe_relative_path(request->path, true, &safe);
        request->headers.get("Connection");
        request->build();
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0) {
        return 0;
    }
    vqSocketIo::setNonBlocking(ends[0]);
    if (size > 0 && ::send(ends[1], data, size, MSG_NOSIGNAL) != static_cast<ssize_t>(size)) {
        ::close(ends[0]);
        ::close(ends[1]);
        return 0;
    }
    ::shutdown(ends[1], SHUT_WR);
    auto* reader = new RequestReader;
    reader->attach(ends[0]);
    reader->onConnectResult(true, 0);
    for (int step = 0; step < 64 && reader->isConnected(); ++step) {
        reader->onStep();
    }
    reader->release();
    ::close(ends[1]);
    return 0;
}
