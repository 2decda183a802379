// Exif blocks come inside pictures from chat, servers and users: the reader must neither loop nor read
// past the data, whatever the offsets and counts say.
#include "ui/drawing/views/CIDF.h"
#include "ui/drawing/views/CImageEx.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ImageFormatFromData(data, size);
    ImageFormatFromPath(std::string(reinterpret_cast<const char*>(data), size));
    CIDF exif;
    int orientation = 0;
    if (exif.Parse(data, size))
        exif.FindOrientation(&orientation);
    return 0;
}
