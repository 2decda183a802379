#pragma once

#include "engine/core/ui/StatePictures.h"
#include "engine/core/ui/Widget.h"

namespace cocos2d {
class CCLabelTTF;
}

namespace cocos2d::ui {

enum TextureResType {
    UI_TEX_TYPE_LOCAL = 0,
    UI_TEX_TYPE_PLIST = 1,
};

// A button: a normal, a pressed and a disabled picture (the pressed and disabled ones fall back to
// the normal one when not given) and a title in the middle. Touch enabled from the start.
class Button : public Widget {
public:
    CREATE_FUNC(Button);
    Button();
    bool init() override;
    std::string getDescription() const override { return "Button"; }

    void loadTextures(const char* normal, const char* pressed, const char* disabled,
                      TextureResType type = UI_TEX_TYPE_LOCAL);
    void loadTextureNormal(const char* file, TextureResType type = UI_TEX_TYPE_LOCAL);
    void loadTexturePressed(const char* file, TextureResType type = UI_TEX_TYPE_LOCAL);
    void loadTextureDisabled(const char* file, TextureResType type = UI_TEX_TYPE_LOCAL);
    const char* getNormalFileName() const { return m_pictures.normal().file().c_str(); }
    const char* getClickedFileName() const { return m_pictures.pressed().file().c_str(); }
    const char* getDisabledFileName() const { return m_pictures.disabled().file().c_str(); }
    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return m_pictures.normal().isScale9(); }
    void setCapInsets(const CCRect& capInsets);
    const CCRect& getCapInsets() const { return m_pictures.normal().capInsets(); }

    void setTitleText(const std::string& text);
    const char* getTitleText() const;
    void setTitleColor(const ccColor3B& color);
    const ccColor3B& getTitleColor() const;
    void setTitleFontSize(float size);
    float getTitleFontSize() const;
    void setTitleFontName(const char* name);
    const char* getTitleFontName() const;

    // The picture on show now: "normal", "pressed" or "disabled"; "" when it has none.
    const char* shownState() const { return m_pictures.shownState(); }

protected:
    CCSize naturalSize() override { return m_pictures.normal().naturalSize(); }
    void onSizeChanged() override;
    void onLookChanged() override;
    void onColorChanged() override;

private:
    void picturesChanged();

    StatePictures m_pictures;
    CCLabelTTF* m_pTitle = nullptr;
};

}  // namespace cocos2d::ui
