/*
 * Forwards alignment and wrap area to the inherited m_pLabel, which also answers the getters, so
 * no second copy can drift. The setters finish with textChanged(), and m_pLabel must exist before
 * any of these calls.
 */
#include "engine/core/ui/Label.h"

#include "engine/core/CCLabelTTF.h"

namespace cocos2d::ui {

const char* Label::getStringValue() const {
    return m_pLabel->getString();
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

}  // namespace cocos2d::ui
