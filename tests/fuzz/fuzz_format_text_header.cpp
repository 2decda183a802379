// Paragraph headers come from servers: the reader ends inside any input, the header never runs past the
// text and every colour, size and alignment it leaves is one a label can take.
#include "ui/widgets/controls/vqFormatTextStyle.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    vqFormatTextStyle style;
    const size_t header = ParseFormatTextHeader(text, &style);
    if (header > size || (header > 0 && text[header - 1] != '>'))
        std::abort();
    if (style.fontSize <= 0 || style.fontSize > 1000 || style.alignment < 1 || style.alignment > 3)
        std::abort();
    if (style.link.size() > size)
        std::abort();
    return 0;
}
