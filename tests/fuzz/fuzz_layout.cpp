// Layout files are read from resource folders and packages: the reader must turn anything that is not
// a layout into null, and build whatever it accepts, without crashing.
#include "engine/core/CCAutoreleasePool.h"
#include "engine/core/text/FixedMetricsFontProvider.h"
#include "engine/core/text/FontProvider.h"
#include "engine/core/ui/GUIReader.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    cocos2d::text::setFontProvider(std::make_shared<cocos2d::text::FixedMetricsFontProvider>());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Texts are drawn into textures of about their size; real layouts are far below this.
    if (size > 4096)
        return 0;
    cocos2d::ui::GUIReader::shareReader()->widgetFromJsonText(
        std::string_view(reinterpret_cast<const char*>(data), size));
    cocos2d::CCPoolManager::sharedPoolManager()->pop();
    return 0;
}
