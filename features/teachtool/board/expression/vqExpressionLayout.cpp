/*
 * Builds the labels of a formula and arranges them by their measured sizes. A number first gets
 * its shortest text from FormatAxisNumber and then becomes a label like any other text. The layout
 * functions return a new layer with the given nodes as children, and that layer can itself be a
 * node of a larger row, which is how nested formulas are put together.
 */
#include "features/teachtool/board/expression/vqExpressionLayout.h"

#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

const char* const kMathFont = "Times New Roman";

}  // namespace

std::string FormatText(const char* format, double value) {
    // The first call only measures. The buffer then needs one more byte for the terminating zero,
    // which the last resize cuts off again.
    const int length = std::snprintf(nullptr, 0, format, value);
    if (length <= 0)
        return std::string();
    std::string text(static_cast<size_t>(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), format, value);
    text.resize(static_cast<size_t>(length));
    return text;
}

cocos2d::CCLabelTTF* CreateMathLabel(const char* text, const cocos2d::ccColor3B& colour, float fontSize) {
    // Exponents and bases shrink to 0.7 at each nesting level, so the size is held at 1 or more.
    cocos2d::CCLabelTTF* label = cocos2d::CCLabelTTF::create(text, kMathFont, std::max(fontSize, 1.0f));
    if (!label)
        return nullptr;
    label->setColor(colour);
    label->setAnchorPoint(cocos2d::CCPoint(0, 0));
    return label;
}

cocos2d::CCLabelTTF* CreateNumberLabel(const cocos2d::ccColor3B& colour, float value, float fontSize) {
    return CreateMathLabel(FormatAxisNumber(value).c_str(), colour, fontSize);
}

std::string FormatAxisNumber(float value) {
    struct Rule {
        float scale;
        float tolerance;
        const char* format;
    };
    const Rule rules[] = {{1, 0.00001f, "%.0f"},
                          {10, 0.0001f, "%.1f"},
                          {100, 0.001f, "%.2f"},
                          {1000, 0.01f, "%.3f"},
                          {10000, 0.1f, "%.4f"}};
    // The first scale that makes the value nearly whole decides the decimals: 2.5 fails at 1 but
    // becomes 25 at 10, giving "2.5". The tolerances grow with the scale and so stay at 0.00001 of
    // the unscaled value. One third passes no rule and gets the exponent form, as does NaN.
    for (const Rule& rule : rules) {
        const float scaled = value * rule.scale;
        if (std::fabs(scaled - std::trunc(scaled)) < rule.tolerance)
            return FormatText(rule.format, value);
    }
    return FormatText("%e", value);
}

cocos2d::CCLayer* LayoutLabelRow(const std::vector<cocos2d::CCNode*>& nodes) {
    cocos2d::CCLayer* row = cocos2d::CCLayer::create();
    float width = 0;
    float height = 0;
    // The first pass finds the tallest node, which the second needs for centring. Both skip null
    // nodes, so a label that could not be made leaves no gap.
    for (cocos2d::CCNode* node : nodes) {
        if (!node)
            continue;
        width += node->getContentSize().width;
        height = std::max(height, node->getContentSize().height);
    }
    row->setContentSize(cocos2d::CCSize(width, height));
    float x = 0;
    for (cocos2d::CCNode* node : nodes) {
        if (!node)
            continue;
        node->setPosition(cocos2d::CCPoint(x, (height - node->getContentSize().height) * 0.5f));
        row->addChild(node);
        x += node->getContentSize().width;
    }
    return row;
}

cocos2d::CCLayer* LayoutRaised(cocos2d::CCNode* base, cocos2d::CCNode* exponent, float raise) {
    const cocos2d::CCSize b = base->getContentSize();
    const cocos2d::CCSize e = exponent->getContentSize();
    cocos2d::CCLayer* layer = cocos2d::CCLayer::create();
    // The layer grows only if the exponent rises above the base: heights 50 and 35 with a raise of
    // 0.6 give max(50, 35 + 30) = 65.
    layer->setContentSize(
        cocos2d::CCSize(b.width + e.width, std::max(b.height, e.height + raise * b.height)));
    base->setPosition(cocos2d::CCPoint(0, 0));
    exponent->setPosition(cocos2d::CCPoint(b.width, raise * b.height));
    layer->addChild(base);
    layer->addChild(exponent);
    return layer;
}
