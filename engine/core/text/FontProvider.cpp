/*
 * Holds the one shared font provider, building the FreeType one on first use if none is installed.
 */
#include "engine/core/text/FontProvider.h"

#include "engine/core/CCFileUtils.h"
#include "engine/core/text/FreeTypeFontProvider.h"

namespace cocos2d::text {
namespace {

std::shared_ptr<FontProvider>& providerSlot() {
    static std::shared_ptr<FontProvider> provider;
    return provider;
}

}  // namespace

FontProvider& fontProvider() {
    auto& slot = providerSlot();
    if (!slot) {
        // The program's font aliases sit with the resources.
        CCFileUtils* files = CCFileUtils::sharedFileUtils();
        const std::string aliases = files->isFileExist("fonts.conf") ? files->fullPathForFilename("fonts.conf") : "";
        slot = std::make_shared<FreeTypeFontProvider>(aliases);
    }
    return *slot;
}

// Replacing the provider can destroy the old one, so do not keep references from fontProvider
// across this call. Passing null brings back the default on next use.
void setFontProvider(std::shared_ptr<FontProvider> provider) { providerSlot() = std::move(provider); }

}  // namespace cocos2d::text
