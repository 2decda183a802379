/*
 * Keeps the background settings as plain members and applies them to a colour layer and a
 * WidgetPicture. init() must succeed before the colour can show, since it creates the layer;
 * values set earlier are kept and applied then.
 */
#pragma once

#include "engine/core/ui/Widget.h"
#include "engine/core/ui/WidgetPicture.h"

namespace cocos2d {
// Only a pointer is held here, so the full class is needed just in the .cpp.
class CCLayerColor;
}

namespace cocos2d::ui {

// A panel: a background colour and picture below its children, optionally cut to its rectangle.
class Layout : public Widget {
public:
    CREATE_FUNC(Layout);
    Layout();
    bool init() override;
    std::string getDescription() const override { return "Layout"; }

    void setBackGroundColor(const ccColor3B& color);
    const ccColor3B& getBackGroundColor() const { return m_bgColor; }
    // 0 (the default) shows no colour.
    void setBackGroundColorOpacity(int opacity);
    int getBackGroundColorOpacity() const { return m_bgOpacity; }
    void setBackGroundImage(const char* file);
    const char* getBackGroundImageFileName() const { return m_background.file().c_str(); }
    void setBackGroundImageScale9Enabled(bool enabled);
    void setBackGroundImageCapInsets(const CCRect& capInsets);
    void setBackGroundImageOpacity(int opacity);
    int getBackGroundImageOpacity() const { return m_bgImageOpacity; }

    void setClippingEnabled(bool enabled) { m_bClipping = enabled; }
    bool isClippingEnabled() const override { return m_bClipping; }
    // Wraps the normal visit in a scissor when clipping is on and the panel is visible.
    void visit() override;

protected:
    void onSizeChanged() override;
    // The background picture alone decides this; children do not count.
    CCSize naturalSize() override { return m_background.naturalSize(); }
    // The widget's colour tints the background picture.
    void onColorChanged() override { updateBackground(); }

private:
    void updateBackground();

    CCLayerColor* m_pColorLayer = nullptr;
    WidgetPicture m_background;
    ccColor3B m_bgColor{255, 255, 255};
    // Both opacities are clamped to 0..255 by their setters.
    int m_bgOpacity = 0;
    int m_bgImageOpacity = 255;
    bool m_bClipping = false;
};

}  // namespace cocos2d::ui
