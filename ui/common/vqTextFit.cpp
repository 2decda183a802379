#include "ui/common/vqTextFit.h"

#include "base/vqText.h"
#include "engine/core/CCLabelTTF.h"

#include <string>

namespace {

// A single line this long is not measured: a label texture cannot be that wide.
constexpr float kMaxLineExtent = 2048;

class TextFitter {
public:
    TextFitter(const char* fontName, float fontSize, float maxWidth, float maxHeight)
        : m_fontName(fontName), m_fontSize(fontSize), m_maxWidth(maxWidth), m_maxHeight(maxHeight) {}

    bool Fits(const std::string& candidate) const {
        if (m_maxHeight <= 0) {
            if (vq_utf8_char_count(candidate.c_str()) * m_fontSize >= kMaxLineExtent)
                return false;
            cocos2d::CCSize size(0, 0);
            MeasureText(candidate.c_str(), m_fontName, m_fontSize, &size);
            return size.width <= m_maxWidth;
        }
        cocos2d::CCSize size(m_maxWidth, 0);
        MeasureText(candidate.c_str(), m_fontName, m_fontSize, &size);
        return size.height <= m_maxHeight;
    }

private:
    const char* m_fontName;
    float m_fontSize;
    float m_maxWidth;
    float m_maxHeight;
};

}  // namespace

void MeasureText(const char* text, const char* fontName, float fontSize, cocos2d::CCSize* inOutSize) {
    cocos2d::CCLabelTTF* label =
        cocos2d::CCLabelTTF::create(text ? text : "", fontName ? fontName : "", fontSize, *inOutSize,
                                    cocos2d::kCCTextAlignmentLeft, cocos2d::kCCVerticalTextAlignmentTop);
    if (label)
        *inOutSize = label->getContentSize();
}

int FitTextCharCount(const char* text, const char* fontName, float fontSize, float maxWidth, float maxHeight,
                     int minChars, const char* suffix, bool skipWholeTest) {
    if (!text || maxWidth <= 0)
        return minChars;
    const TextFitter fitter(fontName, fontSize, maxWidth, maxHeight);
    const int count = vq_utf8_char_count(text);
    if (!skipWholeTest && fitter.Fits(text))
        return count;
    return LongestFittingCount(minChars, count, [&](int chars) {
        std::string candidate(text, vq_utf8_prefix_bytes(text, chars));
        if (suffix)
            candidate += suffix;
        return fitter.Fits(candidate);
    });
}

int LongestFittingCount(int low, int high, const std::function<bool(int)>& fits) {
    for (int mid = low + (high - low) / 2; low < mid; mid = low + (high - low) / 2) {
        if (fits(mid)) {
            low = mid;
        } else {
            high = mid;
        }
    }
    return low;
}
