/*
 * Implements a button as a set of state pictures under a centred title label. Loading a picture or
 * changing the scale-9 settings ends in picturesChanged, which applies size, colour and look to
 * the pictures again. The title setters and getters go straight to the label, which exists only
 * once init has succeeded, so init must come first.
 */
#include "engine/core/ui/Button.h"

#include "engine/core/CCLabelTTF.h"

namespace cocos2d::ui {

namespace {
// Lower than the title's order, so the pictures lie beneath the text.
constexpr int kPictureZ = -2;
constexpr int kTitleZ = -1;
}  // namespace

Button::Button() : m_pictures(this, kPictureZ) {}

bool Button::init() {
    if (!Widget::init())
        return false;
    m_pTitle = CCLabelTTF::create("", "宋体", 24);
    if (!m_pTitle)
        return false;
    // Anchored at its middle, so onSizeChanged can centre it whatever the text's length.
    m_pTitle->setAnchorPoint(CCPoint(0.5f, 0.5f));
    addRenderer(m_pTitle, kTitleZ);
    m_bTouchEnabled = true;
    return true;
}

void Button::loadTextures(const char* normal, const char* pressed, const char* disabled,
                          TextureResType type) {
    loadTextureNormal(normal, type);
    loadTexturePressed(pressed, type);
    loadTextureDisabled(disabled, type);
}

void Button::loadTextureNormal(const char* file, TextureResType) {
    // A null name is loaded as an empty one, so callers may pass null for a picture they don't
    // have.
    m_pictures.normal().load(file ? file : "");
    picturesChanged();
}

void Button::loadTexturePressed(const char* file, TextureResType) {
    m_pictures.pressed().load(file ? file : "");
    picturesChanged();
}

void Button::loadTextureDisabled(const char* file, TextureResType) {
    m_pictures.disabled().load(file ? file : "");
    picturesChanged();
}

void Button::setScale9Enabled(bool enabled) {
    // The current insets are passed along, so switching the mode doesn't lose them; setCapInsets
    // keeps the mode in the same way.
    m_pictures.setScale9(enabled, getCapInsets());
    picturesChanged();
}

void Button::setCapInsets(const CCRect& capInsets) {
    const bool scale9 = isScale9Enabled();
    m_pictures.setScale9(scale9, capInsets);
    picturesChanged();
}

// Brings newly loaded pictures up to the widget's present state, so a colour or highlight set
// before loading still reaches them. The size comes first, as a new normal picture may change
// naturalSize.
void Button::picturesChanged() {
    updateContentSize();
    onColorChanged();
    onLookChanged();
}

void Button::setTitleText(const std::string& text) {
    m_pTitle->setString(text.c_str());
}

const char* Button::getTitleText() const {
    return m_pTitle->getString();
}

void Button::setTitleColor(const ccColor3B& color) {
    m_pTitle->setColor(color);
}

const ccColor3B& Button::getTitleColor() const {
    return const_cast<CCLabelTTF*>(m_pTitle)->getColor();
}

void Button::setTitleFontSize(float size) {
    m_pTitle->setFontSize(size);
}

float Button::getTitleFontSize() const {
    return m_pTitle->getFontSize();
}

void Button::setTitleFontName(const char* name) {
    m_pTitle->setFontName(name ? name : "");
}

const char* Button::getTitleFontName() const {
    return m_pTitle->getFontName();
}

void Button::onSizeChanged() {
    const CCSize& size = getContentSize();
    m_pictures.setSize(size);
    // The title is null until init creates it. For a size of 120 by 40 it is placed at (60, 20).
    if (m_pTitle)
        m_pTitle->setPosition(size.width / 2, size.height / 2);
}

void Button::onLookChanged() {
    m_pictures.show(m_bBright, m_bHighlighted);
}

void Button::onColorChanged() {
    m_pictures.setColor(getColor(), getOpacity());
}

}  // namespace cocos2d::ui
