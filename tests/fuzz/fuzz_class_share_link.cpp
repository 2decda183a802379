// Scanned texts reach the class link reader as they are: any text may come. A class is named only by a
// link of the web server's class page, and never by a number that does not fit a positive int.
#include "features/classmgr/vqClassShareLink.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string kWebServer = "https://www.school.test";
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const std::string& link : {text, kWebServer + "/class.aspx?" + text}) {
        const int classId = vqClassShareLink::ClassOf(link, kWebServer);
        if (classId < 0)
            std::abort();
        if (classId > 0 && link.rfind(kWebServer + "/class.aspx?", 0) != 0)
            std::abort();
    }
    return 0;
}
