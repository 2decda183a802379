/*
 * Holds the entered text and derives from it what the label shows. The setters here end in
 * refresh, directly or through setText.
 */
#include "engine/core/ui/TextField.h"

#include "engine/core/text/Utf8.h"

#include <algorithm>

namespace cocos2d::ui {

bool TextField::init() {
    if (!TextWidget::init())
        return false;
    m_bTouchEnabled = true;
    return true;
}

void TextField::setText(const std::string& text) {
    // The limit counts decoded characters, not bytes, so the cut falls between characters.
    m_text = m_bMaxLength ? cocos2d::text::encodeUtf8(cocos2d::text::decodeUtf8(text).substr(0, m_maxLength))
                          : text;
    refresh();
}

void TextField::setPlaceHolder(const std::string& text) {
    m_placeholder = text;
    refresh();
}

void TextField::setPasswordEnabled(bool enabled) {
    m_bPassword = enabled;
    refresh();
}

void TextField::setMaxLengthEnabled(bool enabled) {
    m_bMaxLength = enabled;
    // Applies the limit to the text already held. What is cut is gone: turning the limit off later
    // does not restore it.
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
    setShownText(shown);
}

}  // namespace cocos2d::ui
