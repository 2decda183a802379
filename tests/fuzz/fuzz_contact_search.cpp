// The contact search matches what the user types against friends' names and remarks from the server:
// any bytes on either side. Lines: the typed text, then names ("name" or "name\tremark"). The cursors
// never pass a text's end, and a match stays a whole-text match.
#include "features/contacts/search/CSearchMatchInfo.h"
#include "runtime/vqTextUtilities.h"
#include "tests/fuzz/FuzzLines.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    size_t at = 0;
    const std::string typed = lineAt(input, &at);
    std::vector<CSearchMatchInfo> candidates;
    while (at < input.size() && candidates.size() < 64) {
        const std::string line = lineAt(input, &at);
        const size_t tab = line.find('\t');
        CSearchMatchInfo match;
        const std::string name = line.substr(0, tab);
        const std::string remark = tab == std::string::npos ? "" : line.substr(tab + 1);
        match.text = remark.empty() ? name : name + "(" + remark + ")";
        match.nameInitials = GetPinyinInitialsUtf8(name, '#');
        match.remarkInitials = GetPinyinInitialsUtf8(remark, '#');
        candidates.push_back(match);
    }
    vqMatchContacts(&candidates, typed);
    int marked = 0;
    for (const CSearchMatchInfo& match : candidates) {
        if (match.textCursor > match.text.size() || match.initialsCursor > match.nameInitials.size() ||
            match.remarkCursor > match.remarkInitials.size() || match.score < 0 ||
            (typed.empty() && match.score))
            std::abort();
        marked += match.lastMatch ? 1 : 0;
    }
    if (marked > 1)
        std::abort();
    return 0;
}
