// A reader library's event text read into keypad presses, for each event type and blank count the driver
// passes. Nothing may crash; every press names its card.
#include "features/classroom/keypad/CCTReaderAnswer.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    const int blanks = data[0] % 4;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    for (int type : {2, 8}) {
        for (const CCTReaderPress& press : ReadReaderPresses(type, text.c_str(), blanks)) {
            if (press.cardId.empty())
                std::abort();
        }
    }
    return 0;
}
