// URIs come from pages, messages, other programs and the command line: whatever the text, both parsers end
// inside it, and a URI written back and read again has the same parts.
#include "runtime/COldURI.h"
#include "runtime/CURI.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

bool sameParams(const CURI& a, const CURI& b) {
    if (a.GetParams().size() != b.GetParams().size())
        return false;
    for (size_t i = 0; i < a.GetParams().size(); ++i) {
        if (a.GetParams()[i].name != b.GetParams()[i].name ||
            a.GetParams()[i].value != b.GetParams()[i].value)
            return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    CURI uri(text.c_str());
    uri.RebuildQuery();
    CURI again(uri.ToString(true, false).c_str());
    if (again.GetScheme() != uri.GetScheme() || again.GetLocation() != uri.GetLocation() ||
        !sameParams(uri, again))
        std::abort();
    COldURI old(text.c_str());
    (void)old.GetParam("id");
    return 0;
}
