#include "runtime/websocket/vqWebSocketFrames.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

// Any bytes as what a server sends, fed in pieces whose sizes the first byte picks: never a crash, and
// the same messages (or failure) as when fed whole.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    const size_t piece = data[0] % 16 + 1;
    vqWebSocketFrameReader whole(4096);
    vqWebSocketFrameReader pieces(4096);
    std::vector<vqWebSocketMessage> a;
    std::vector<vqWebSocketMessage> b;
    whole.Feed(data + 1, size - 1, &a);
    for (size_t at = 1; at < size; at += piece)
        pieces.Feed(data + at, std::min(piece, size - at), &b);
    if (whole.Failed() != pieces.Failed() || a.size() != b.size())
        std::abort();
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].kind != b[i].kind || a[i].payload != b[i].payload)
            std::abort();
    return 0;
}
