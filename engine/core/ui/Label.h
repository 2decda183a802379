#pragma once

#include "engine/core/ui/Widget.h"

namespace cocos2d {
class CCLabelTTF;
}

namespace cocos2d::ui {

// A text. By default its size is the measured text; with a text area size the text wraps inside it.
class Label : public Widget {
public:
    CREATE_FUNC(Label);
    bool init() override;
    std::string getDescription() const override { return "Label"; }

    void setText(const std::string& text);
    const char* getStringValue() const;
    void setFontSize(float size);
    float getFontSize() const;
    void setFontName(const std::string& name);
    const char* getFontName() const;
    void setTextHorizontalAlignment(CCTextAlignment alignment);
    CCTextAlignment getTextHorizontalAlignment() const;
    void setTextVerticalAlignment(CCVerticalTextAlignment alignment);
    CCVerticalTextAlignment getTextVerticalAlignment() const;
    // Wrap width and height; a zero height grows with the lines.
    void setTextAreaSize(const CCSize& size);
    // The label node that shows the text.
    CCLabelTTF* getVirtualRenderer() { return m_pLabel; }

protected:
    CCSize naturalSize() override;
    void onSizeChanged() override;
    void onColorChanged() override;

private:
    void textChanged();

    CCLabelTTF* m_pLabel = nullptr;
};

}  // namespace cocos2d::ui
