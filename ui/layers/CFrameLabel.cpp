/*
 * Wraps a text inside a margin and sizes a rounded frame around the result; later size changes of
 * the frame are passed on to the label.
 */
#include "ui/layers/CFrameLabel.h"

#include "runtime/vqScreenStateServices.h"
#include "ui/common/vqStdFontSize.h"

#include <algorithm>

using namespace cocos2d;

bool CFrameLabel::InitWithText(const char* text, ccColor3B frameColor, ccColor3B textColor, float margin,
                               float fontSize, float width) {
    m_fMargin = margin != 0 ? margin : 16 * GetScreenStateServices().GetDesignScale();
    // Height 0 lets the label grow with its lines: width 200 and margin 16 leave 168 for wrapping.
    CCLabelTTF* label =
        CCLabelTTF::create(text ? text : "", "宋体", fontSize, CCSize(width - 2 * m_fMargin, 0),
                           kCCTextAlignmentLeft, kCCVerticalTextAlignmentTop, false, false, 700);
    if (!label)
        return false;
    label->setColor(textColor);
    label->setAnchorPoint(CCPoint(0, 0));
    label->setPosition(CCPoint(m_fMargin, m_fMargin));
    addChild(label);
    // At least one font size high, so an empty text still gets a usable frame.
    const float height = std::max(fontSize, label->getContentSize().height) + 2 * m_fMargin;
    CCLayerRound::setContentSize(CCSize(width, height));
    m_pLabel = label;
    setOpacity(255);
    setColor(frameColor);
    m_bFilled = true;
    m_bBordered = true;
    m_borderColor = textColor;
    return true;
}

void CFrameLabel::setContentSize(const CCSize& size) {
    const CCSize old = getContentSize();
    CCLayerRound::setContentSize(size);
    // The label is null until InitWithText has succeeded.
    if (m_pLabel && !old.equals(size))
        m_pLabel->setContentSize(CCSize(size.width - 2 * m_fMargin, size.height - 2 * m_fMargin));
}
