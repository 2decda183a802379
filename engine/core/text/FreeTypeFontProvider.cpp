#include "engine/core/text/FreeTypeFontProvider.h"

#include "engine/core/CCCommon.h"
#include "engine/core/text/FixedMetricsFontProvider.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include <cmath>
#include <cstring>
#include <filesystem>
#include <tuple>
#include <utility>

namespace cocos2d::text {
namespace {

struct FaceKey {
    std::string file;
    int index = 0;
    auto operator<=>(const FaceKey&) const = default;
};

}  // namespace

struct FreeTypeFontProvider::Impl {
    FT_Library library = nullptr;
    FcConfig* config = nullptr;
    std::map<std::string, FaceKey> matches;
    std::map<FaceKey, FT_Face> faces;
    // Per family, the installed fonts in fontconfig's order of preference, and which of them draws a
    // character the family's own face lacks (an empty key: none does).
    std::map<std::string, FcFontSet*> preferences;
    std::map<std::pair<std::string, char32_t>, FaceKey> fallbacks;
    // Advances by font name, pixel size, bold, italic and character: labels measure every
    // character before they draw it, and lists re-measure the same texts.
    std::map<std::tuple<std::string, int, bool, bool, char32_t>, float> advances;

    ~Impl() {
        for (auto& [family, set] : preferences) {
            if (set != nullptr)
                FcFontSetDestroy(set);
        }
        for (auto& [key, face] : faces) FT_Done_Face(face);
        if (library != nullptr) FT_Done_FreeType(library);
        if (config != nullptr) FcConfigDestroy(config);
    }

    // The pattern fontconfig matches for a family, with the program's aliases applied; the caller
    // destroys it.
    FcPattern* familyPattern(const std::string& family) {
        FcPattern* pattern = FcPatternCreate();
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
        FcConfigSubstitute(config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        return pattern;
    }

    static FaceKey keyOf(FcPattern* font) {
        FaceKey key;
        FcChar8* file = nullptr;
        if (FcPatternGetString(font, FC_FILE, 0, &file) == FcResultMatch)
            key.file = reinterpret_cast<const char*>(file);
        FcPatternGetInteger(font, FC_INDEX, 0, &key.index);
        return key;
    }

    // Glyphs are drawn from outlines: bitmap-only and colour faces have none to give.
    static bool drawsOutlines(FcPattern* font) {
        FcBool scalable = FcTrue;
        FcBool colour = FcFalse;
        FcPatternGetBool(font, FC_SCALABLE, 0, &scalable);
        FcPatternGetBool(font, FC_COLOR, 0, &colour);
        return scalable == FcTrue && colour != FcTrue;
    }

    FaceKey match(const std::string& family) {
        if (auto hit = matches.find(family); hit != matches.end())
            return hit->second;
        FaceKey key;
        FcPattern* pattern = familyPattern(family);
        FcResult result = FcResultNoMatch;
        if (FcPattern* found = FcFontMatch(config, pattern, &result)) {
            key = keyOf(found);
            FcPatternDestroy(found);
        }
        FcPatternDestroy(pattern);
        // Once per family: which file stands in for a Windows family is the first thing to check when
        // text shows as boxes.
        CCLogDetail("fonts: %s is %s", family.c_str(), key.file.empty() ? "not found" : key.file.c_str());
        return matches[family] = key;
    }

    // The first font after the family's own that has the character, in fontconfig's order for the family.
    FaceKey fallback(const std::string& family, char32_t codepoint) {
        constexpr std::size_t kMaxCachedFallbacks = 20000;
        const auto id = std::make_pair(family, codepoint);
        if (auto hit = fallbacks.find(id); hit != fallbacks.end())
            return hit->second;
        auto [slot, added] = preferences.try_emplace(family, nullptr);
        if (added) {
            FcPattern* pattern = familyPattern(family);
            FcResult result = FcResultNoMatch;
            slot->second = FcFontSort(config, pattern, FcTrue, nullptr, &result);
            FcPatternDestroy(pattern);
        }
        const FaceKey own = match(family);
        FaceKey found;
        for (int i = 0; slot->second != nullptr && i < slot->second->nfont; ++i) {
            FcPattern* font = slot->second->fonts[i];
            FcCharSet* chars = nullptr;
            if (FcPatternGetCharSet(font, FC_CHARSET, 0, &chars) != FcResultMatch ||
                !FcCharSetHasChar(chars, static_cast<FcChar32>(codepoint)) || !drawsOutlines(font)) {
                continue;
            }
            if (FaceKey key = keyOf(font); !key.file.empty() && key != own) {
                found = key;
                break;
            }
        }
        if (fallbacks.size() >= kMaxCachedFallbacks)
            fallbacks.clear();
        return fallbacks[id] = found;
    }

    // The face for the font at its pixel size, or null when no file can be opened.
    FT_Face face(const FontSpec& font) { return face(match(font.name), font); }

    FT_Face face(const FaceKey& key, const FontSpec& font) {
        if (library == nullptr)
            return nullptr;
        if (key.file.empty()) return nullptr;
        FT_Face& slot = faces[key];
        if (slot == nullptr && FT_New_Face(library, key.file.c_str(), key.index, &slot) != 0) {
            CCLog("fonts: cannot open %s", key.file.c_str());
            slot = nullptr;
            faces.erase(key);
            return nullptr;
        }
        const auto pixels = static_cast<FT_UInt>(std::max(1.0f, std::round(font.size)));
        if (FT_Set_Pixel_Sizes(slot, 0, pixels) != 0) return nullptr;
        // Italic is a shear of the upright outlines.
        FT_Matrix shear{0x10000, font.italic ? 0x0366A : 0, 0, 0x10000};
        FT_Set_Transform(slot, &shear, nullptr);
        return slot;
    }

    // The font's own face, or for a character it lacks the face that has it; the own face (and its
    // missing-glyph box) when none has.
    FT_Face faceFor(const FontSpec& font, char32_t codepoint) {
        FT_Face own = face(font);
        if (own == nullptr || FT_Get_Char_Index(own, codepoint) != 0)
            return own;
        FT_Face other = face(fallback(font.name, codepoint), font);
        return other != nullptr && FT_Get_Char_Index(other, codepoint) != 0 ? other : own;
    }

    FT_GlyphSlot load(const FontSpec& font, char32_t codepoint, FT_Int32 flags) {
        FT_Face f = faceFor(font, codepoint);
        if (f == nullptr) return nullptr;
        if (FT_Load_Char(f, codepoint, flags | FT_LOAD_NO_BITMAP) != 0) return nullptr;
        if (font.bold) FT_GlyphSlot_Embolden(f->glyph);
        return f->glyph;
    }
};

FreeTypeFontProvider::FreeTypeFontProvider(const std::string& extraConfig) : impl_(std::make_unique<Impl>()) {
    if (FT_Init_FreeType(&impl_->library) != 0) {
        CCLog("fonts: FreeType did not start");
        impl_->library = nullptr;
    }
    impl_->config = FcInitLoadConfigAndFonts();
    if (impl_->config != nullptr && !extraConfig.empty()) {
        // fontconfig looks for a relative file in its own folder; the caller means the working one.
        std::error_code error;
        const std::filesystem::path absolute = std::filesystem::absolute(extraConfig, error);
        const std::string path = error ? extraConfig : absolute.string();
        if (!FcConfigParseAndLoad(impl_->config, reinterpret_cast<const FcChar8*>(path.c_str()), FcTrue)) {
            CCLog("fonts: cannot load %s", path.c_str());
        }
        FcConfigBuildFonts(impl_->config);
    }
}

FreeTypeFontProvider::~FreeTypeFontProvider() = default;

std::string FreeTypeFontProvider::fileFor(const std::string& family) { return impl_->match(family).file; }

LineMetrics FreeTypeFontProvider::lineMetrics(const FontSpec& font) {
    FT_Face f = impl_->face(font);
    if (f == nullptr) return FixedMetricsFontProvider().lineMetrics(font);
    return {static_cast<float>(f->size->metrics.ascender) / 64.0f, static_cast<float>(f->size->metrics.height) / 64.0f};
}

float FreeTypeFontProvider::advance(const FontSpec& font, char32_t codepoint) {
    constexpr std::size_t kMaxCachedAdvances = 200000;
    auto key = std::make_tuple(font.name, static_cast<int>(std::lround(font.size)), font.bold, font.italic, codepoint);
    if (auto hit = impl_->advances.find(key); hit != impl_->advances.end()) return hit->second;
    FT_GlyphSlot glyph = impl_->load(font, codepoint, FT_LOAD_DEFAULT);
    if (glyph == nullptr) return FixedMetricsFontProvider().advance(font, codepoint);
    if (impl_->advances.size() >= kMaxCachedAdvances) impl_->advances.clear();
    return impl_->advances[key] = static_cast<float>(glyph->advance.x) / 64.0f;
}

bool FreeTypeFontProvider::rasterize(const FontSpec& font, char32_t codepoint, GlyphBitmap& out) {
    FT_GlyphSlot glyph = impl_->load(font, codepoint, FT_LOAD_DEFAULT);
    if (glyph == nullptr || FT_Render_Glyph(glyph, FT_RENDER_MODE_NORMAL) != 0) return false;
    const FT_Bitmap& bitmap = glyph->bitmap;
    if (bitmap.width == 0 || bitmap.rows == 0 || bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return false;
    out.width = static_cast<int>(bitmap.width);
    out.height = static_cast<int>(bitmap.rows);
    out.left = glyph->bitmap_left;
    out.top = glyph->bitmap_top;
    out.alpha.resize(static_cast<std::size_t>(out.width) * out.height);
    for (int y = 0; y < out.height; ++y) {
        std::memcpy(&out.alpha[static_cast<std::size_t>(y) * out.width],
                    bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch, static_cast<std::size_t>(out.width));
    }
    return true;
}

}  // namespace cocos2d::text
