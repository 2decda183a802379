// The byte stream driven by arbitrary bytes: appends of any length, reads of numbers and strings, a stream
// that starts over when read and one that reads a buffer it does not own. Reads never pass the written bytes
// and the stream never holds more than it allocated.
#include "runtime/CNetStream.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void Check(const CNetStream& stream) {
    if (stream.GetReadPos() < 0 || stream.GetReadPos() > stream.GetLength())
        std::abort();
    if (stream.GetCapacity() != 0 && stream.GetLength() > stream.GetCapacity())
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CNetStream stream;
    size_t at = 0;
    while (at < size) {
        const uint8_t op = data[at++];
        int number = 0;
        float real = 0;
        std::string text;
        switch (op % 5) {
            case 0: {
                const size_t count = at < size ? data[at++] : 0;
                const size_t available = size - at < count ? size - at : count;
                stream.Append(data + at, static_cast<unsigned>(available));
                at += available;
                break;
            }
            case 1:
                stream.ReadInt32(&number);
                break;
            case 2:
                stream.ReadFloat(&real);
                break;
            case 3:
                stream.ReadString(&text);
                break;
            default:
                stream.SetResetWhenConsumed(op & 0x80);
                break;
        }
        Check(stream);
    }
    CNetStream borrowed(data, static_cast<int>(size));
    std::string text;
    int number = 0;
    while (borrowed.ReadString(&text) || borrowed.ReadInt32(&number))
        Check(borrowed);
    Check(borrowed);
    return 0;
}
