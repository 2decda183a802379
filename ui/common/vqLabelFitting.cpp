#include "ui/common/vqLabelFitting.h"

#include "base/vqText.h"
#include "runtime/vqScreenStateServices.h"
#include "ui/common/CVQLabelTTF.h"
#include "ui/common/vqTextFit.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>

namespace {

constexpr const char* kFontName = "宋体";
constexpr int kBoldWeight = 700;
constexpr const char* kEllipsis = "...";
// The character whose size stands for every character of a text.
constexpr const char* kMeasuringChar = "晚";
constexpr float kUsableShare = 0.75f;
constexpr float kFontStep = 5;
// No label is drawn larger, whatever box a content asks for.
constexpr float kLargestFontSize = 2048;

std::string PrefixWith(const char* text, int chars, const char* suffix) {
    std::string prefix(text, vq_utf8_prefix_bytes(text, chars));
    if (suffix)
        prefix += suffix;
    return prefix;
}

// The size of the measuring character at a font size, measured once per size for the whole program.
bool MeasuringCharSize(int fontSize, cocos2d::CCSize* size) {
    static std::map<int, cocos2d::CCSize> s_sizes;
    auto found = s_sizes.find(fontSize);
    if (found == s_sizes.end()) {
        cocos2d::CCLabelTTF* label = cocos2d::CCLabelTTF::create(kMeasuringChar, kFontName, fontSize);
        if (!label)
            return false;
        found = s_sizes.emplace(fontSize, label->getContentSize()).first;
    }
    *size = found->second;
    return true;
}

bool FontSizeFits(int fontSize, int chars, const cocos2d::CCSize& usable) {
    cocos2d::CCSize charSize;
    if (!MeasuringCharSize(fontSize, &charSize) || charSize.width > usable.width)
        return false;
    const float lines = std::ceil(chars * charSize.width / usable.width);
    return lines * charSize.height <= usable.height;
}

}  // namespace

CVQLabelTTF* CreateEllipsisLabel(const char* text, bool bold, float fontSize, float maxWidth) {
    const char* whole = text ? text : "";
    auto make = [&](const std::string& shown) {
        return CVQLabelTTF::create(shown.c_str(), kFontName, fontSize, cocos2d::CCSize(0, 0),
                                   cocos2d::kCCTextAlignmentCenter, cocos2d::kCCVerticalTextAlignmentTop,
                                   bold, false, kBoldWeight);
    };
    CVQLabelTTF* label = make(whole);
    if (!label || label->getContentSize().width <= maxWidth)
        return label;
    const int chars = LongestFittingCount(0, vq_utf8_char_count(whole), [&](int count) {
        CVQLabelTTF* candidate = make(PrefixWith(whole, count, kEllipsis));
        return candidate && candidate->getContentSize().width <= maxWidth;
    });
    return make(PrefixWith(whole, chars, kEllipsis));
}

cocos2d::CCLabelTTF* CreateHeightLimitedLabel(const char* text, float fontSize, int /*ignored*/,
                                              const char* suffix, float width, float maxHeight) {
    const char* whole = text ? text : "";
    auto make = [&](const std::string& shown) {
        return cocos2d::CCLabelTTF::create(shown.c_str(), kFontName, fontSize, cocos2d::CCSize(width, 0),
                                           cocos2d::kCCTextAlignmentLeft,
                                           cocos2d::kCCVerticalTextAlignmentTop);
    };
    cocos2d::CCLabelTTF* label = make(whole);
    if (!label || label->getContentSize().height <= maxHeight)
        return label;
    const int chars = LongestFittingCount(0, vq_utf8_char_count(whole), [&](int count) {
        cocos2d::CCLabelTTF* candidate = make(PrefixWith(whole, count, suffix));
        return candidate && candidate->getContentSize().height <= maxHeight;
    });
    return make(PrefixWith(whole, chars, suffix));
}

CVQLabelTTF* CreateFontFittedLabel(const char* text, float fontSize, const cocos2d::CCSize& box,
                                   float maxFontSize) {
    const char* shown = text ? text : "";
    const cocos2d::CCSize usable(box.width * kUsableShare, box.height * kUsableShare);
    // At least one point a step, so that a small window (design scale below 0.2) still ends the search.
    const int step = std::max(1, static_cast<int>(kFontStep * GetScreenStateServices().GetDesignScale()));
    const int chars = vq_utf8_char_count(shown);
    int chosen = static_cast<int>(fontSize);
    const float limit = std::min(maxFontSize, kLargestFontSize);
    for (int size = chosen; chars > 0 && size < kLargestFontSize; size += step) {
        if (!FontSizeFits(size, chars, usable))
            break;
        chosen = size;
        if (size + step >= limit)
            break;
    }
    return CVQLabelTTF::create(shown, kFontName, static_cast<float>(chosen), box,
                               cocos2d::kCCTextAlignmentCenter, cocos2d::kCCVerticalTextAlignmentCenter,
                               false, false, kBoldWeight);
}
