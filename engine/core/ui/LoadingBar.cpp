/*
 * Shows a percentage by cutting one picture at the matching share of its width. A change of
 * picture goes through pictureChanged, which recomputes the content size and tints again; a change
 * of percent or direction needs only onSizeChanged.
 */
#include "engine/core/ui/LoadingBar.h"

#include <algorithm>

namespace cocos2d::ui {

LoadingBar::LoadingBar() : m_bar(this, -1) {}

void LoadingBar::loadTexture(const char* file, TextureResType) {
    m_bar.load(file ? file : "");
    pictureChanged();
}

void LoadingBar::setDirection(LoadingBarType direction) {
    m_direction = direction;
    onSizeChanged();
}

void LoadingBar::setPercent(int percent) {
    m_percent = std::clamp(percent, 0, 100);
    onSizeChanged();
}

void LoadingBar::setScale9Enabled(bool enabled) {
    m_bar.setScale9(enabled, m_bar.capInsets());
    pictureChanged();
}

void LoadingBar::setCapInsets(const CCRect& capInsets) {
    m_bar.setScale9(m_bar.isScale9(), capInsets);
    pictureChanged();
}

void LoadingBar::pictureChanged() {
    updateContentSize();
    onColorChanged();
}

void LoadingBar::onSizeChanged() {
    m_bar.setSize(getContentSize());
    // The cast keeps the division in floating point: 37 gives 0.37, where 37 / 100 in integers
    // would give 0.
    m_bar.setShownShare(static_cast<float>(m_percent) / 100,
                        m_direction == LoadingBarTypeLeft ? KeptEdge::Left : KeptEdge::Right);
}

}  // namespace cocos2d::ui
