/*
 * Keeps three pictures in step: scale9, size and colour go to each of them, so a change of state
 * only has to switch visibility. show picks the picture from two flags, and shownState reads the
 * answer back from the pictures themselves, not from a stored state.
 */
#include "engine/core/ui/StatePictures.h"

namespace cocos2d::ui {

StatePictures::StatePictures(CCNode* owner, int zOrder)
    : m_normal(owner, zOrder), m_pressed(owner, zOrder), m_disabled(owner, zOrder) {}

void StatePictures::setScale9(bool enabled, const CCRect& capInsets) {
    for (WidgetPicture* picture : {&m_normal, &m_pressed, &m_disabled})
        picture->setScale9(enabled, capInsets);
}

void StatePictures::setSize(const CCSize& size) {
    for (WidgetPicture* picture : {&m_normal, &m_pressed, &m_disabled})
        picture->setSize(size);
}

void StatePictures::setColor(const ccColor3B& color, GLubyte opacity) {
    for (WidgetPicture* picture : {&m_normal, &m_pressed, &m_disabled})
        picture->setColor(color, opacity);
}

void StatePictures::show(bool bright, bool highlighted) {
    WidgetPicture* shown = &m_normal;
    // Not bright outranks highlighted: a held widget that is not bright shows the normal picture,
    // not the pressed one, when no disabled picture is loaded.
    if (!bright) {
        if (m_disabled.isLoaded())
            shown = &m_disabled;
    } else if (highlighted && m_pressed.isLoaded()) {
        shown = &m_pressed;
    }
    for (WidgetPicture* picture : {&m_normal, &m_pressed, &m_disabled})
        picture->setVisible(picture == shown);
}

const char* StatePictures::shownState() const {
    if (m_normal.isVisible())
        return "normal";
    if (m_pressed.isVisible())
        return "pressed";
    if (m_disabled.isVisible())
        return "disabled";
    return "";
}

}  // namespace cocos2d::ui
