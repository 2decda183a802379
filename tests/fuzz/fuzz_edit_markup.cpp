// Text items (type 10) come from servers and other users with markup of any shape: every item must build
// an edit without a fault, save, and read back to the same markup.
#include "base/vqJson.h"
#include "engine/core/CCAutoreleasePool.h"
#include "tests/fuzz/ControlFuzzing.h"
#include "ui/widgets/content/CLCEdit.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// The markup the edit saves for the item; empty when it takes none.
std::string SavedContent(vqJson* item, float width) {
    CLCEdit* edit = CLCEdit::create();
    if (!edit->InitFromJson(item, width))
        return {};
    if (edit->Build())
        CheckBuiltSize(edit);
    vqJson saved;
    if (!edit->SaveToJson(&saved, nullptr))
        std::abort();
    return saved.getString("content", "");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    UseFixedMetricFonts();
    if (size < 2)
        return 0;
    const float width = static_cast<float>(data[0]) * 8;
    const int flags = data[1];
    const std::string markup(reinterpret_cast<const char*>(data + 2), size - 2);
    vqJson item;
    item.setInt("type", CLCEdit::kTypeCode);
    item.setInt("flags", flags);
    item.setStdString("content", markup);
    const std::string first = SavedContent(&item, width);
    if (!first.empty()) {
        vqJson again;
        again.setInt("type", CLCEdit::kTypeCode);
        again.setInt("flags", flags);
        again.setStdString("content", first);
        if (SavedContent(&again, width) != first)
            std::abort();
    }
    cocos2d::CCPoolManager::sharedPoolManager()->pop();
    return 0;
}
