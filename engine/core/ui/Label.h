#pragma once

#include "engine/core/ui/TextWidget.h"

namespace cocos2d::ui {

// A text. By default its size is the measured text; with a text area size the text wraps inside it.
class Label : public TextWidget {
public:
    CREATE_FUNC(Label);
    bool init() override { return TextWidget::init(); }
    std::string getDescription() const override { return "Label"; }

    void setText(const std::string& text) { setShownText(text); }
    const char* getStringValue() const;
    void setFontSize(float size) { setLabelFontSize(size); }
    float getFontSize() const { return labelFontSize(); }
    void setFontName(const std::string& name) { setLabelFontName(name); }
    void setTextHorizontalAlignment(CCTextAlignment alignment);
    CCTextAlignment getTextHorizontalAlignment() const;
    void setTextVerticalAlignment(CCVerticalTextAlignment alignment);
    CCVerticalTextAlignment getTextVerticalAlignment() const;
    // Wrap width and height; a zero height grows with the lines.
    void setTextAreaSize(const CCSize& size);
};

}  // namespace cocos2d::ui
