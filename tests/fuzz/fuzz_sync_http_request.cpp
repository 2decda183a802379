// Bytes from a browser through the HTTP socket: requests cut from the stream by their header block and
// "Content-Length", the first line, headers and query parameters parsed, and the request path checked.
#include "SyncScreenSvr/http/vqHttpSocket.h"
#include "base/vqSafePath.h"
#include "tests/fuzz/SocketFeed.h"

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
    feedThroughSocket<RequestReader>(data, size);
    return 0;
}
