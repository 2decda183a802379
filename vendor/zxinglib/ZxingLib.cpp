#include "vendor/zxinglib/ZxingLib.h"

// Texts as UTF-8 strings.
#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

#include <cstddef>

namespace vendor::zxinglib {

namespace {

constexpr const char* kReplacement = "\xEF\xBF\xBD";
constexpr int kMaxSide = 16384;

// The length of the well-formed UTF-8 sequence at text[at], or 0.
size_t sequenceAt(const std::string& text, size_t at) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80)
        return 1;
    const size_t length = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3 : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
    if (length == 0 || at + length > text.size())
        return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            return 0;
    }
    const unsigned char second = byte(at + 1);
    // Overlong forms, surrogates and code points past U+10FFFF.
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) || (lead == 0xF0 && second < 0x90) ||
        (lead == 0xF4 && second > 0x8F))
        return 0;
    return length;
}

std::string validUtf8(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        const size_t length = sequenceAt(text, at);
        if (length == 0) {
            out += kReplacement;
            ++at;
        } else {
            out.append(text, at, length);
            at += length;
        }
    }
    return out;
}

}  // namespace

bool parseQRInfo_RGBBuf(int width, int height, const uint8_t* pixels, std::string* text) {
    if (!pixels || !text || width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide)
        return false;
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    hints.setTryHarder(true);
    const ZXing::ImageView image(pixels, width, height, ZXing::ImageFormat::BGRX, width * 4);
    const ZXing::Result result = ZXing::ReadBarcode(image, hints);
    if (!result.isValid())
        return false;
    *text = validUtf8(result.text());
    return true;
}

}  // namespace vendor::zxinglib
