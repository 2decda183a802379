#pragma once

#include "engine/core/ui/Button.h"

namespace cocos2d::ui {

enum LoadingBarType {
    LoadingBarTypeLeft = 0,
    LoadingBarTypeRight = 1,
};

// A progress bar: the part of its picture from the left edge (or the right) over percent of its
// width shows; the picture is cut there, not squeezed.
class LoadingBar : public Widget {
public:
    CREATE_FUNC(LoadingBar);
    LoadingBar();
    std::string getDescription() const override { return "LoadingBar"; }

    void loadTexture(const char* file, TextureResType type = UI_TEX_TYPE_LOCAL);
    const char* getTextureFileName() const { return m_bar.file().c_str(); }
    void setDirection(LoadingBarType direction);
    LoadingBarType getDirection() const { return m_direction; }
    // Clamped to 0..100.
    void setPercent(int percent);
    int getPercent() const { return m_percent; }
    void setScale9Enabled(bool enabled);
    void setCapInsets(const CCRect& capInsets);

protected:
    CCSize naturalSize() override { return m_bar.naturalSize(); }
    void onSizeChanged() override;
    void onColorChanged() override { m_bar.setColor(getColor(), getOpacity()); }

private:
    void pictureChanged();

    WidgetPicture m_bar;
    LoadingBarType m_direction = LoadingBarTypeLeft;
    int m_percent = 100;
};

}  // namespace cocos2d::ui
