#pragma once

#include "engine/core/ui/WidgetPicture.h"

namespace cocos2d::ui {

// A normal, a pressed and a disabled picture of which one is on show: the disabled one while the
// widget is not bright, the pressed one while it is held, else the normal one. A pressed or disabled
// picture that is not given leaves the normal one on show.
class StatePictures {
public:
    StatePictures(CCNode* owner, int zOrder);

    WidgetPicture& normal() { return m_normal; }
    WidgetPicture& pressed() { return m_pressed; }
    WidgetPicture& disabled() { return m_disabled; }
    const WidgetPicture& normal() const { return m_normal; }
    const WidgetPicture& pressed() const { return m_pressed; }
    const WidgetPicture& disabled() const { return m_disabled; }

    void setScale9(bool enabled, const CCRect& capInsets);
    void setSize(const CCSize& size);
    void setColor(const ccColor3B& color, GLubyte opacity);
    void show(bool bright, bool highlighted);
    // "normal", "pressed" or "disabled"; "" when none is loaded.
    const char* shownState() const;

private:
    WidgetPicture m_normal;
    WidgetPicture m_pressed;
    WidgetPicture m_disabled;
};

}  // namespace cocos2d::ui
