/*
 * Builds a label in two steps, style first and then text, and hands it over autoreleased.
 */
#include "ui/common/CVQLabelTTF.h"

CVQLabelTTF* CVQLabelTTF::create(const char* text, const char* fontName, float fontSize,
                                 const cocos2d::CCSize& dimensions, cocos2d::CCTextAlignment hAlignment,
                                 cocos2d::CCVerticalTextAlignment vAlignment, bool bold, bool italic,
                                 int boldWeight) {
    auto* label = new CVQLabelTTF();
    // Styled before initialising, so the text is rendered once, in its final style.
    if (bold)
        label->enableBold(boldWeight);
    if (italic)
        label->enableItalic();
    // A label that fails to initialise is not in the autorelease pool yet, so it is deleted here
    // and the caller gets null.
    if (!label->initWithString(text, fontName, fontSize, dimensions, hAlignment, vAlignment)) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}
