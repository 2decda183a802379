// Bytes from an IM server: cut into frames as the socket's worker cuts them (the first byte picks the size
// of each receive), each frame read as a message; the whole input is also read as one frame. A frame that
// is read must come back the same through the writer.
#include "runtime/im/CJsonMsg.h"
#include "runtime/im/vqIMFrameReader.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

void readFrame(const char* bytes, size_t length) {
    CJsonMsg message;
    if (!message.FromWire(bytes, length))
        return;
    if (message.GetName().empty())
        std::abort();
    const std::string wire = message.ToWire();
    CJsonMsg again;
    if (!again.FromWire(wire.data(), wire.size()) || again.GetName() != message.GetName() ||
        again.GetCbId() != message.GetCbId() ||
        (again.GetBody() == nullptr) != (message.GetBody() == nullptr))
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    readFrame(reinterpret_cast<const char*>(data), size);
    if (size == 0)
        return 0;
    const size_t chunk = 1 + data[0] % 64;
    vqIMFrameReader reader;
    size_t offset = 1;
    while (offset < size) {
        size_t room = 0;
        char* space = reader.Space(&room);
        const size_t take = std::min({room, chunk, size - offset});
        std::memcpy(space, data + offset, take);
        reader.Commit(take);
        offset += take;
        const char* frame = nullptr;
        size_t length = 0;
        vqIMFrameReader::Status status;
        while ((status = reader.Next(&frame, &length)) == vqIMFrameReader::Status::Frame)
            readFrame(frame, length);
        if (status == vqIMFrameReader::Status::BadLength)
            return 0;
    }
    return 0;
}
