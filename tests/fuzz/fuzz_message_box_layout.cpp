// A message box description from a page, read and laid out over main windows of any width: every part
// stays inside the box, the box inside its bounds, the buttons at most eight and found where they are.
#include "platform/win/vqMessageBoxLayout.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

bool inside(const vqMessageBoxLayout::Rect& rect, const vqMessageBoxLayout& layout) {
    return rect.left >= -1 && rect.top >= 0 && rect.right <= layout.width && rect.bottom <= layout.height &&
           rect.left <= rect.right && rect.top <= rect.bottom;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4)
        return 0;
    int32_t mainWidth = 0;
    std::memcpy(&mainWidth, data, sizeof(mainWidth));
    const std::string json(reinterpret_cast<const char*>(data + 4), size - 4);
    vqMessageBoxDescription description;
    if (!vqMessageBoxDescription::Parse(json, &description))
        return 0;
    check(description.buttons.size() <= vqMessageBoxDescription::kMaxButtons);
    check(description.message.size() <= vqMessageBoxDescription::kMaxMessageBytes);
    check(description.title.size() <= vqMessageBoxDescription::kMaxTitleBytes);
    // A measure that grows with the text, as a font's does, however long it is.
    const auto measure = [](const std::string& text, int width) {
        return static_cast<int>(
            std::min<size_t>(text.size() / static_cast<size_t>(width) * 32 + 32, 1u << 30));
    };
    const vqMessageBoxLayout layout = vqMessageBoxLayout::Lay(description, mainWidth, measure);
    check(layout.width >= vqMessageBoxLayout::kMinWidth && layout.width <= vqMessageBoxLayout::kMaxWidth);
    check(layout.height > 0);
    for (const auto* rect :
         {&layout.title, &layout.message, &layout.icon, &layout.edit, &layout.progress, &layout.buttons})
        check(inside(*rect, layout));
    for (int i = 0; i < layout.buttonCount; ++i) {
        const vqMessageBoxLayout::Rect button = layout.ButtonRect(i);
        check(inside(button, layout));
        check(layout.ButtonAt(button.left + 1, button.top) == i);
    }
    return 0;
}
