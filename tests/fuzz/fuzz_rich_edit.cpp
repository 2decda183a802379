// Inline markup from other users read into a rich-text editor: the read ends inside any input, makes a
// bounded number of items, and what the editor writes back reads into the same markup again.
#include "engine/core/CCAutoreleasePool.h"
#include "tests/fuzz/ControlFuzzing.h"
#include "ui/widgets/richtext/CRichEditBase.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// The editor's content as markup; "" when empty. A write that fails is a fault.
std::string Written(CRichEditBase* editor) {
    int length = 0;
    char* data = static_cast<char*>(editor->GetRichText(&length, true, nullptr, nullptr));
    if (length < 0)
        std::abort();
    std::string text = data ? std::string(data, static_cast<size_t>(length)) : std::string();
    std::free(data);
    return text;
}

CRichEditBase* ReadInto(const std::string& markup) {
    CRichEditBase* editor = CRichEditBase::create();
    editor->InitWithSize(cocos2d::CCSize(400, 300));
    editor->ParseRichText(markup.data(), static_cast<int>(markup.size()));
    CheckBuiltSize(editor);
    return editor;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    UseFixedMetricFonts();
    const std::string markup(reinterpret_cast<const char*>(data), size);
    CRichEditBase* editor = ReadInto(markup);
    int items = 0;
    for (int l = 0; l < editor->GetLineCount(); ++l)
        items += editor->GetLine(l)->Count();
    if (items > CRichEditBase::kMaxReadItems || static_cast<size_t>(items) > size)
        std::abort();
    const std::string first = Written(editor);
    if (!first.empty() && Written(ReadInto(first)) != first)
        std::abort();
    cocos2d::CCPoolManager::sharedPoolManager()->pop();
    return 0;
}
