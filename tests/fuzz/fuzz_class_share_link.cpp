// Scanned texts reach the class link reader as they are: any text may come. A class is named only by a
// link of the share server's class page, and never by a number that does not fit a positive int.
#include "features/classmgr/vqClassShareLink.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string kShareServer = "share.school.test";
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const std::string& link : {text, "http://" + kShareServer + "/class.aspx?" + text}) {
        const int classId = vqClassShareLink::ClassOf(link, kShareServer);
        if (classId < 0)
            std::abort();
        if (classId > 0 && link.find(kShareServer + "/class.aspx?") == std::string::npos)
            std::abort();
    }
    return 0;
}
