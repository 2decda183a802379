#include "engine/core/ui/Label.h"

#include "engine/core/CCLabelTTF.h"

namespace cocos2d::ui {

bool Label::init() {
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

void Label::setText(const std::string& text) {
    m_pLabel->setString(text.c_str());
    textChanged();
}

const char* Label::getStringValue() const {
    return m_pLabel->getString();
}

void Label::setFontSize(float size) {
    m_pLabel->setFontSize(size);
    textChanged();
}

float Label::getFontSize() const {
    return m_pLabel->getFontSize();
}

void Label::setFontName(const std::string& name) {
    m_pLabel->setFontName(name.c_str());
    textChanged();
}

const char* Label::getFontName() const {
    return m_pLabel->getFontName();
}

void Label::setTextHorizontalAlignment(CCTextAlignment alignment) {
    m_pLabel->setHorizontalAlignment(alignment);
    textChanged();
}

CCTextAlignment Label::getTextHorizontalAlignment() const {
    return m_pLabel->getHorizontalAlignment();
}

void Label::setTextVerticalAlignment(CCVerticalTextAlignment alignment) {
    m_pLabel->setVerticalAlignment(alignment);
    textChanged();
}

CCVerticalTextAlignment Label::getTextVerticalAlignment() const {
    return m_pLabel->getVerticalAlignment();
}

void Label::setTextAreaSize(const CCSize& size) {
    m_pLabel->setDimensions(size);
    textChanged();
}

CCSize Label::naturalSize() {
    return m_pLabel ? m_pLabel->getContentSize() : CCSizeZero;
}

void Label::textChanged() {
    if (m_bIgnoreSize) {
        updateContentSize();
    } else {
        onSizeChanged();
    }
}

void Label::onSizeChanged() {
    const CCSize& size = getContentSize();
    m_pLabel->setPosition(size.width / 2, size.height / 2);
}

void Label::onColorChanged() {
    m_pLabel->setColor(getColor());
    m_pLabel->setOpacity(getOpacity());
}

}  // namespace cocos2d::ui
