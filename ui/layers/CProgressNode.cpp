/*
 * Draws progress as a coloured child layer whose width follows a percentage. CProgressNode gets
 * its bar from InitProgress and resizes it in SetPercent, while CProgressBar computes its bar's
 * width once, in InitWithSize.
 */
#include "ui/layers/CProgressNode.h"

#include <algorithm>

using namespace cocos2d;

bool CProgressNode::InitProgress(ccColor3B borderColor, ccColor3B frameColor, ccColor3B barColor,
                                 CCSize size) {
    setContentSize(size);
    m_borderColor = borderColor;
    m_bBordered = true;
    setColor(frameColor);
    m_bFilled = true;
    m_barColor = barColor;
    const float line = static_cast<float>(m_nLineWidth);
    m_pBar = CCLayerColor::create(ccc4(barColor.r, barColor.g, barColor.b, 255), 0, size.height - 2 * line);
    if (!m_pBar)
        return false;
    m_pBar->setPosition(CCPoint(line, line));
    m_pBar->setPosition(CCPoint(0, 0));
    addChild(m_pBar);
    return true;
}

// Does nothing until InitProgress has made the bar. The border is taken off both sides first: 204
// wide with a line of 2 at 50 percent gives 100.
void CProgressNode::SetPercent(int percent) {
    if (!m_pBar)
        return;
    const CCSize& size = getContentSize();
    m_pBar->setContentSize(CCSize((size.width - 2.0f * m_nLineWidth) * percent / 100.0f, size.height));
}

void CProgressNode::setOpacity(GLubyte opacity) {
    // The bar may not exist yet when the opacity is set.
    if (m_pBar)
        m_pBar->setOpacity(opacity);
    CCLayerRectangle::setOpacity(opacity);
}

bool CProgressBar::InitWithSize(float width, float height, float percent) {
    setContentSize(CCSize(width, height));
    // Both colours are read during this call, so change the public fields before it.
    setColor(backgroundColor);
    setOpacity(255);
    const float p = std::clamp(percent, 0.0f, 100.0f);
    m_pBar = CCLayerColor::create(ccc4(barColor.r, barColor.g, barColor.b, 255), width * p / 100, height);
    if (!m_pBar)
        return false;
    m_pBar->setPosition(CCPoint(0, 0));
    addChild(m_pBar);
    return true;
}
