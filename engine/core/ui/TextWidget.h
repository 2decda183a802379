#pragma once

#include "engine/core/ui/Widget.h"

namespace cocos2d {
class CCLabelTTF;
}

namespace cocos2d::ui {

// A widget that shows one label in its middle. By default its size is the measured text; given a
// fixed size, the label stays centred in it.
class TextWidget : public Widget {
public:
    bool init() override;
    const char* getFontName() const;
    // The label node that shows the text.
    CCLabelTTF* getVirtualRenderer() { return m_pLabel; }

protected:
    void setShownText(const std::string& text);
    void setLabelFontSize(float size);
    float labelFontSize() const;
    void setLabelFontName(const std::string& name);
    // The label's text or metrics changed: the size follows when it is not fixed.
    void textChanged();
    CCSize naturalSize() override;
    void onSizeChanged() override;
    void onColorChanged() override;

    CCLabelTTF* m_pLabel = nullptr;
};

}  // namespace cocos2d::ui
