// Official documents come from the document service and from the draft file a user may change by hand:
// any text read as a server element or as a draft must be written back as a draft that parses.
#include "base/vqJson.h"
#include "features/notices/officialdoc/vqOfficialDocInfo.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void WriteBackParses(const vqOfficialDocInfo& doc) {
    vqJson out;
    doc.toDraftJson(out);
    std::string text;
    out.toString(&text);
    vqJson again;
    if (!again.parse(text.c_str()))
        std::abort();
    vqOfficialDocInfo reread;
    reread.fromDraftJson(again);
    if (reread.scope.size() != doc.scope.size())
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    vqJson json;
    if (!json.parse(text.c_str()))
        return 0;
    vqOfficialDocInfo server;
    server.fromServerJson(json);
    WriteBackParses(server);
    vqOfficialDocInfo draft;
    draft.fromDraftJson(json);
    WriteBackParses(draft);
    return 0;
}
