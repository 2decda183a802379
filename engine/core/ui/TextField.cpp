#include "engine/core/ui/TextField.h"

#include "engine/core/CCLabelTTF.h"
#include "engine/core/text/Utf8.h"

#include <algorithm>

namespace cocos2d::ui {

bool TextField::init() {
    if (!Widget::init())
        return false;
    m_pLabel = CCLabelTTF::create("", "宋体", 24);
    if (!m_pLabel)
        return false;
    m_pLabel->setAnchorPoint(CCPoint(0.5f, 0.5f));
    addRenderer(m_pLabel);
    m_bTouchEnabled = true;
    m_bIgnoreSize = true;
    updateContentSize();
    return true;
}

void TextField::setText(const std::string& text) {
    m_text = m_bMaxLength ? cocos2d::text::encodeUtf8(cocos2d::text::decodeUtf8(text).substr(0, m_maxLength))
                          : text;
    refresh();
}

void TextField::setPlaceHolder(const std::string& text) {
    m_placeholder = text;
    refresh();
}

void TextField::setFontSize(int size) {
    m_pLabel->setFontSize(static_cast<float>(size));
    refresh();
}

int TextField::getFontSize() const {
    return static_cast<int>(m_pLabel->getFontSize());
}

void TextField::setFontName(const std::string& name) {
    m_pLabel->setFontName(name.c_str());
    refresh();
}

const char* TextField::getFontName() const {
    return m_pLabel->getFontName();
}

void TextField::setPasswordEnabled(bool enabled) {
    m_bPassword = enabled;
    refresh();
}

void TextField::setMaxLengthEnabled(bool enabled) {
    m_bMaxLength = enabled;
    setText(m_text);
}

void TextField::setMaxLength(int length) {
    m_maxLength = std::max(0, length);
    setText(m_text);
}

void TextField::refresh() {
    std::string shown = m_text;
    if (shown.empty()) {
        shown = m_placeholder;
    } else if (m_bPassword) {
        shown.assign(cocos2d::text::decodeUtf8(m_text).size(), '*');
    }
    m_pLabel->setString(shown.c_str());
    if (m_bIgnoreSize) {
        updateContentSize();
    } else {
        onSizeChanged();
    }
}

CCSize TextField::naturalSize() {
    return m_pLabel ? m_pLabel->getContentSize() : CCSizeZero;
}

void TextField::onSizeChanged() {
    const CCSize& size = getContentSize();
    m_pLabel->setPosition(size.width / 2, size.height / 2);
}

void TextField::onColorChanged() {
    m_pLabel->setColor(getColor());
    m_pLabel->setOpacity(getOpacity());
}

}  // namespace cocos2d::ui
