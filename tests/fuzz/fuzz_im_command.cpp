#include "features/chat/im/vqIMCmdInfo.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Cuts frames from the front of the bytes as the chat's connection does; false once they cannot be frames.
bool cut(std::string* input, std::vector<std::string>* frames) {
    for (;;) {
        vqIMCmdInfo cmd;
        const int length = cmd.parse(input->data(), input->size());
        if (length == 0)
            return true;
        if (length < 0)
            return false;
        if (static_cast<size_t>(length) > input->size() ||
            std::strlen(cmd.command()) + std::strlen(cmd.json()) + 6 > static_cast<size_t>(length))
            std::abort();
        frames->push_back(std::string(cmd.command()) + '\n' + cmd.json());
        input->erase(0, static_cast<size_t>(length));
    }
}

}  // namespace

// Any bytes as what the IM server sends, whole and in pieces whose size the first byte picks: never a
// crash, and the same commands (or the same failure) both ways.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    const size_t piece = data[0] % 16 + 1;
    std::string whole(reinterpret_cast<const char*>(data + 1), size - 1);
    std::vector<std::string> a;
    const bool wholeGood = cut(&whole, &a);
    std::string buffer;
    std::vector<std::string> b;
    bool piecesGood = true;
    for (size_t at = 1; at < size && piecesGood; at += piece) {
        buffer.append(reinterpret_cast<const char*>(data + at), std::min(piece, size - at));
        piecesGood = cut(&buffer, &b);
    }
    if (wholeGood != piecesGood || a != b)
        std::abort();
    return 0;
}
