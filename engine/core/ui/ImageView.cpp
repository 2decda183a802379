/*
 * Passes changes on to the WidgetPicture, then has the widget refresh its size and colour.
 */
#include "engine/core/ui/ImageView.h"

namespace cocos2d::ui {

ImageView::ImageView() : m_picture(this, -1) {}

void ImageView::loadTexture(const char* file, TextureResType) {
    m_picture.load(file ? file : "");
    pictureChanged();
}

void ImageView::setScale9Enabled(bool enabled) {
    // setScale9() takes flag and insets together, so the current insets are handed back.
    m_picture.setScale9(enabled, m_picture.capInsets());
    pictureChanged();
}

void ImageView::setCapInsets(const CCRect& capInsets) {
    m_picture.setScale9(m_picture.isScale9(), capInsets);
    pictureChanged();
}

void ImageView::pictureChanged() {
    updateContentSize();
    onColorChanged();
}

}  // namespace cocos2d::ui
