/*
 * Draws a headline as a text label standing over a bar of the same colour. Either initialiser
 * fills in text, size, alignment and colour, and BuildContent makes the nodes from them. The text
 * member is bound by its address as dynamic text, so each change of it sits between
 * ForgetDynamicText and BindDynamicText, and the destructor unbinds it.
 */
#include "ui/widgets/controls/CLCHeadLine.h"

#include "base/vqJson.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayer.h"
#include "engine/core/CCLayerColor.h"
#include "runtime/vqColorText.h"
#include "runtime/vqTextTables.h"

#include <algorithm>

using namespace cocos2d;

CLCHeadLine::CLCHeadLine() {
    typeCode = kTypeCode;
    fontSize = 35 * designScale;
}

CLCHeadLine::~CLCHeadLine() {
    ForgetDynamicText(&text);
}

bool CLCHeadLine::InitHeadLine(const char* headline, float size, int align, const ccColor3B& headlineColour,
                               float width) {
    if (!headline)
        return false;
    ForgetDynamicText(&text);
    text = GetRscString(headline);
    BindDynamicText(&text);
    alignment = std::clamp(align, 0, 2);
    colour = headlineColour;
    // Taken as it is, whereas InitFromJson multiplies its size by designScale.
    fontSize = size;
    setOpacity(255);
    if (width != 0)
        layoutWidth = width;
    return true;
}

bool CLCHeadLine::InitFromJson(vqJson* item, float width) {
    if (!CLCBase::InitFromJson(item, width))
        return false;
    ForgetDynamicText(&text);
    text = item->getString("text", text.c_str());
    BindDynamicText(&text);
    // A missing, zero or negative size, or one of 1000 and up, keeps the current one.
    if (int size = item->getInt("fontsize", 0); size > 0 && size < 1000)
        fontSize = static_cast<float>(size) * designScale;
    alignment = std::clamp(item->getInt("align", alignment), 0, 2);
    if (const char* colourText = item->getString("color", nullptr)) {
        ccColor3B parsed;
        if (ParseColor3B(colourText, &parsed))
            colour = parsed;
    }
    return true;
}

bool CLCHeadLine::BuildContent() {
    const float width = std::max(0.0f, contentWidth);
    CCLabelTTF* label =
        CCLabelTTF::create(text.c_str(), kControlFont, fontSize, false, false, kControlFontWeight);
    // The first label is one unwrapped line that measures the text; if it is wider than the
    // control, a second one wraps to the width less gap.
    if (label && label->getContentSize().width > width)
        label =
            CCLabelTTF::create(text.c_str(), kControlFont, fontSize, CCSize(std::max(0.0f, width - gap), 0),
                               static_cast<CCTextAlignment>(alignment), false, false, kControlFontWeight);
    if (!label)
        return false;
    label->setColor(colour);
    // Cut to whole units: designScale 1.3 gives 5.2, so 5. The bar then fills 0 to 5, the text
    // starts at 10 and the container is the text height plus 10.
    const float bar = static_cast<float>(static_cast<int>(4 * designScale));
    const CCSize box = label->getContentSize();
    CCLayerColor* underline =
        CCLayerColor::create(ccc4(colour.r, colour.g, colour.b, 255), box.width + gap, bar);
    underline->setPosition(CCPointZero);
    label->ignoreAnchorPointForPosition(false);
    label->setAnchorPoint(CCPointZero);
    label->setPosition(ccp(gap / 2, 2 * bar));
    CCLayer* container = CCLayer::create();
    container->setContentSize(CCSize(width, box.height + 2 * bar));
    container->addChild(underline);
    container->addChild(label);
    addChild(container);
    contentNode = container;
    return true;
}
