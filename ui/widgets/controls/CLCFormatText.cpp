/*
 * Turns one paragraph into a wrapped label. Init stores the default style and hands over to
 * SetFormatText, which lets the paragraph's header change that style and builds a label from the
 * rest. The owner sets readerMask first, since the mask is read while the text is being set.
 */
#include "ui/widgets/controls/CLCFormatText.h"

#include "engine/core/CCLabelTTF.h"

using namespace cocos2d;

CLCFormatText::CLCFormatText() {
    typeCode = kTypeCode;
}

bool CLCFormatText::Init(float width, const char* paragraph, float fontSize, float lineGap, int alignment,
                         const ccColor3B& colour, const char* fontName, int filter) {
    setOpacity(0);
    if (width > 0)
        setContentSize(CCSize(width, width));
    if (fontName)
        style.fontName = fontName;
    style.alignment = alignment;
    style.colour = colour;
    style.fontSize = fontSize;
    style.lineGap = lineGap;
    style.filter = filter;
    return SetFormatText(paragraph);
}

bool CLCFormatText::SetFormatText(const char* paragraph) {
    text = paragraph ? paragraph : "";
    headerLength = ParseFormatTextHeader(text, &style);
    if (label)
        label->removeFromParentAndCleanup(true);
    label = nullptr;
    hasText = headerLength < text.size();
    // Hidden or empty text still counts as success and leaves no label: readerMask 2 against
    // filter 5 shares no bit, so nothing is shown. The range test also guards the index into the
    // three alignments below.
    if (!hasText || (readerMask & style.filter) == 0 || style.alignment < 1 || style.alignment > 3)
        return true;
    const CCTextAlignment alignments[] = {kCCTextAlignmentLeft, kCCTextAlignmentCenter, kCCTextAlignmentRight};
    label = CCLabelTTF::create(text.c_str() + headerLength, style.fontName.c_str(), style.fontSize * designScale,
                               CCSize(getContentSize().width, 0), alignments[style.alignment - 1],
                               kCCVerticalTextAlignmentTop, false, false, kControlFontWeight);
    if (!label)
        return true;
    label->setColor(style.colour);
    label->setAnchorPoint(CCPointZero);
    label->setPosition(CCPointZero);
    setContentSize(label->getContentSize());
    addChild(label);
    return true;
}

bool CLCFormatText::CopyFrom(const CLCBase* src) {
    auto* source = dynamic_cast<const CLCFormatText*>(src);
    if (!source)
        return false;
    const vqFormatTextStyle& from = source->style;
    // The full text, header included, is parsed again; filter -1 has every bit set until the
    // header is read.
    return Init(const_cast<CLCFormatText*>(source)->getContentSize().width, source->text.c_str(), from.fontSize,
                from.lineGap, from.alignment, from.colour, from.fontName.c_str(), -1);
}
