// Drawing streams from a peer or a stored page, appended in pieces of any size: the reader waits for whole
// records, skips unknown kinds and refuses misfit ones without ever reading past the bytes it holds.
#include "runtime/CNetStream.h"
#include "ui/drawing/board/CDrawRecord.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CNetStream stream;
    stream.SetResetWhenConsumed(false);
    size_t at = 0;
    while (at < size) {
        const size_t piece = data[at] % 32 + 1;
        ++at;
        const size_t count = piece < size - at ? piece : size - at;
        stream.Append(data + at, static_cast<unsigned>(count));
        at += count;
        for (;;) {
            CDrawRecord record;
            const int before = stream.GetReadPos();
            const CDrawRecord::Status status = CDrawRecord::Read(stream, &record);
            if (stream.GetReadPos() < before || stream.GetReadPos() > stream.GetLength())
                std::abort();
            if (status == CDrawRecord::Status::Wait || status == CDrawRecord::Status::Malformed) {
                if (stream.GetReadPos() != before)
                    std::abort();
                // A refused record is passed over here so the rest of the input is read too.
                if (status == CDrawRecord::Status::Malformed)
                    stream.SetReadPos(before + record.length + 1);
                else
                    break;
            } else if (stream.GetReadPos() != before + record.length + 1) {
                std::abort();
            }
        }
    }
    return 0;
}
