/*
 * A widget that leaves its drawing to a single WidgetPicture. The setters change the picture and
 * then call pictureChanged(), while the protected overrides carry the widget's size and colour
 * over to it.
 */
#pragma once

#include "engine/core/ui/Button.h"

namespace cocos2d::ui {

// A picture, plain or in nine parts.
class ImageView : public Widget {
public:
    CREATE_FUNC(ImageView);
    ImageView();
    std::string getDescription() const override { return "ImageView"; }

    void loadTexture(const char* file, TextureResType type = UI_TEX_TYPE_LOCAL);
    const char* getTextureFileName() const { return m_picture.file().c_str(); }
    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return m_picture.isScale9(); }
    void setCapInsets(const CCRect& capInsets);

protected:
    CCSize naturalSize() override { return m_picture.naturalSize(); }
    // The picture takes the widget's content size, even where its natural size differs.
    void onSizeChanged() override { m_picture.setSize(getContentSize()); }
    void onColorChanged() override { m_picture.setColor(getColor(), getOpacity()); }

private:
    void pictureChanged();

    WidgetPicture m_picture;
};

}  // namespace cocos2d::ui
