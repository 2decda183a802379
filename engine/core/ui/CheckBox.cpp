/*
 * Implements a check box from five pictures and a label. The pictures are loaded, sized and
 * coloured together, while onLookChanged decides which are visible: one background, plus one cross
 * when selected. A release inside flips the selection, refreshes the look and then calls the
 * listener.
 */
#include "engine/core/ui/CheckBox.h"

#include "engine/core/CCLabelTTF.h"

namespace cocos2d::ui {

namespace {
// Backgrounds share one order and crosses the next, since only one of each group shows at a time;
// the label comes above both.
constexpr int kBackgroundZ = -3;
constexpr int kCrossZ = -2;
constexpr int kLabelZ = -1;
}  // namespace

CheckBox::CheckBox()
    : m_background(this, kBackgroundZ),
      m_backgroundPressed(this, kBackgroundZ),
      m_backgroundDisabled(this, kBackgroundZ),
      m_cross(this, kCrossZ),
      m_crossDisabled(this, kCrossZ) {}

bool CheckBox::init() {
    if (!Widget::init())
        return false;
    m_pLabel = CCLabelTTF::create("", "宋体", 24);
    if (!m_pLabel)
        return false;
    m_pLabel->setAnchorPoint(CCPoint(0, 0.5f));
    addRenderer(m_pLabel, kLabelZ);
    m_bTouchEnabled = true;
    // Sets the visibility of all five pictures before anything is loaded.
    onLookChanged();
    return true;
}

// This order must match the files array in loadTextures, which differs from that method's
// parameter order: the cross is its third parameter but has index 3 here, after the three
// backgrounds. The index must not be negative.
WidgetPicture* CheckBox::pictures(int index) {
    WidgetPicture* all[] = {&m_background, &m_backgroundPressed, &m_backgroundDisabled, &m_cross,
                            &m_crossDisabled};
    return index < 5 ? all[index] : nullptr;
}

void CheckBox::loadTextures(const char* background, const char* backgroundSelected, const char* cross,
                            const char* backgroundDisabled, const char* crossDisabled, TextureResType) {
    const char* files[] = {background, backgroundSelected, backgroundDisabled, cross, crossDisabled};
    for (int i = 0; i < 5; ++i)
        pictures(i)->load(files[i] ? files[i] : "");
    updateContentSize();
    onColorChanged();
    onLookChanged();
}

// Doesn't call the listener; only a release by the user does, through onReleasedInside.
void CheckBox::setSelectedState(bool selected) {
    m_bSelected = selected;
    onLookChanged();
}

void CheckBox::addEventListenerCheckBox(CCObject* target, SEL_SelectedStateEvent selector) {
    m_pSelectTarget = target;
    m_pfnSelect = selector;
}

void CheckBox::onReleasedInside() {
    // The state changes before the call, so a listener that asks getSelectedState gets the new
    // value.
    setSelectedState(!m_bSelected);
    if (m_pSelectTarget && m_pfnSelect) {
        (m_pSelectTarget->*m_pfnSelect)(
            this, m_bSelected ? CHECKBOX_STATE_EVENT_SELECTED : CHECKBOX_STATE_EVENT_UNSELECTED);
    }
}

void CheckBox::setLabelText(const std::string& text) {
    m_pLabel->setString(text.c_str());
}

const char* CheckBox::getLabelText() const {
    return m_pLabel->getString();
}

void CheckBox::setLabelFontSize(float size) {
    m_pLabel->setFontSize(size);
}

float CheckBox::getLabelFontSize() const {
    return m_pLabel->getFontSize();
}

void CheckBox::onSizeChanged() {
    const CCSize& size = getContentSize();
    for (int i = 0; i < 5; ++i)
        pictures(i)->setSize(size);
    // The label is anchored at its left middle, so it starts at the box's right edge and runs
    // outside the content size: a 40 by 40 box puts it at (40, 20).
    m_pLabel->setPosition(size.width, size.height / 2);
}

// A missing picture falls back to the normal one. When not bright, with only the disabled cross
// loaded, a selected box shows the normal background and the disabled cross. The pressed
// background is used only while bright.
void CheckBox::onLookChanged() {
    const bool off = !m_bBright;
    WidgetPicture* background = &m_background;
    if (off && m_backgroundDisabled.isLoaded()) {
        background = &m_backgroundDisabled;
    } else if (!off && m_bHighlighted && m_backgroundPressed.isLoaded()) {
        background = &m_backgroundPressed;
    }
    WidgetPicture* cross = off && m_crossDisabled.isLoaded() ? &m_crossDisabled : &m_cross;
    for (int i = 0; i < 5; ++i) {
        WidgetPicture* picture = pictures(i);
        picture->setVisible(picture == background || (m_bSelected && picture == cross));
    }
}

void CheckBox::onColorChanged() {
    for (int i = 0; i < 5; ++i)
        pictures(i)->setColor(getColor(), getOpacity());
}

}  // namespace cocos2d::ui
