// Inline markup comes from other users: the segment list and the tag reader end inside any input, every
// payload lies within it and every segment keeps a bounded name and parameter list.
#include "engine/core/CCAutoreleasePool.h"
#include "runtime/vqRichMarkup.h"
#include "ui/common/CRichAnalyse.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string markup(reinterpret_cast<const char*>(data), size);
    size_t total = 0;
    vqReadRichSegments(markup, [&](vqRichSegment& segment) {
        total += segment.payload.size();
        if (segment.size < 0 || segment.payload.size() != static_cast<size_t>(segment.size) ||
            segment.name.size() > vqRichSegment::kMaxNameLength || segment.params.size() > vqRichSegment::kMaxParams)
            std::abort();
    });
    if (total > size)
        std::abort();
    size_t pos = 0;
    if (!markup.empty() && markup[0] == '<' &&
        vqReadRichTag(markup, &pos, vqRichEscapes::Kept, [](const vqRichAttribute&) {}) == vqRichTagEnd::Complete &&
        (pos == 0 || pos > markup.size()))
        std::abort();
    CRichAnalyse* analyse = new CRichAnalyse();
    analyse->Parse(markup.c_str());
    if (analyse->GetPlainText().size() > size)
        std::abort();
    analyse->release();
    cocos2d::CCPoolManager::sharedPoolManager()->pop();
    return 0;
}
