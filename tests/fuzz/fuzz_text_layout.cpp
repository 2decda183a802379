// Label text comes from servers and users: any bytes must lay out and draw without a fault.
#include "engine/core/text/FixedMetricsFontProvider.h"
#include "engine/core/text/TextLayout.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    cocos2d::text::FixedMetricsFontProvider fonts;
    const cocos2d::text::FontSpec font{"font", static_cast<float>(data[0] % 40)};
    const cocos2d::text::TextBox box{static_cast<float>(data[1] % 200), 0, cocos2d::text::HAlign::Center};
    const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);
    const auto block = cocos2d::text::layoutText(text, font, fonts, box);
    if (block.width * block.height < 1e6f) cocos2d::text::renderText(block, font, fonts);
    return 0;
}
