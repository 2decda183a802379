/*
 * Wraps one label and keeps the widget's size and the label's position in step with it. Changes of
 * text, font or font size end in textChanged, which recomputes the content size or, with a fixed
 * size, only centres the label again. init creates the label and has to succeed before the text
 * and font methods are used.
 */
#include "engine/core/ui/TextWidget.h"

#include "engine/core/CCLabelTTF.h"

namespace cocos2d::ui {

bool TextWidget::init() {
    if (!Widget::init())
        return false;
    m_pLabel = CCLabelTTF::create("", "宋体", 24);
    if (!m_pLabel)
        return false;
    m_pLabel->setAnchorPoint(CCPoint(0.5f, 0.5f));
    addRenderer(m_pLabel);
    m_bIgnoreSize = true;
    updateContentSize();
    return true;
}

const char* TextWidget::getFontName() const {
    return m_pLabel->getFontName();
}

void TextWidget::setShownText(const std::string& text) {
    m_pLabel->setString(text.c_str());
    textChanged();
}

void TextWidget::setLabelFontSize(float size) {
    m_pLabel->setFontSize(size);
    textChanged();
}

float TextWidget::labelFontSize() const {
    return m_pLabel->getFontSize();
}

void TextWidget::setLabelFontName(const std::string& name) {
    m_pLabel->setFontName(name.c_str());
    textChanged();
}

void TextWidget::textChanged() {
    if (m_bIgnoreSize) {
        updateContentSize();
    } else {
        onSizeChanged();
    }
}

CCSize TextWidget::naturalSize() {
    return m_pLabel ? m_pLabel->getContentSize() : CCSizeZero;
}

void TextWidget::onSizeChanged() {
    const CCSize& size = getContentSize();
    // Half the size centres the label because its anchor is its middle: 100 by 40 gives 50, 20.
    m_pLabel->setPosition(size.width / 2, size.height / 2);
}

void TextWidget::onColorChanged() {
    m_pLabel->setColor(getColor());
    m_pLabel->setOpacity(getOpacity());
}

}  // namespace cocos2d::ui
