#pragma once

#include "engine/core/ui/TextWidget.h"

namespace cocos2d::ui {

// A one-line text entry as the layout describes it: its text or, while empty, its placeholder;
// password fields show one '*' per character. With a maximum length on, longer texts are cut to
// that many characters.
class TextField : public TextWidget {
public:
    CREATE_FUNC(TextField);
    bool init() override;
    std::string getDescription() const override { return "TextField"; }

    void setText(const std::string& text);
    const char* getStringValue() const { return m_text.c_str(); }
    void setPlaceHolder(const std::string& text);
    const char* getPlaceHolder() const { return m_placeholder.c_str(); }
    void setFontSize(int size) { setLabelFontSize(static_cast<float>(size)); }
    int getFontSize() const { return static_cast<int>(labelFontSize()); }
    void setFontName(const std::string& name) { setLabelFontName(name); }
    void setPasswordEnabled(bool enabled);
    bool isPasswordEnabled() const { return m_bPassword; }
    void setMaxLengthEnabled(bool enabled);
    bool isMaxLengthEnabled() const { return m_bMaxLength; }
    void setMaxLength(int length);
    int getMaxLength() const { return m_maxLength; }

private:
    void refresh();

    std::string m_text;
    std::string m_placeholder;
    bool m_bPassword = false;
    bool m_bMaxLength = false;
    int m_maxLength = 10;
};

}  // namespace cocos2d::ui
