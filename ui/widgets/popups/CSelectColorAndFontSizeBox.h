#pragma once

#include "ui/widgets/popups/CPopListView.h"

class CLCSelectColor;
class CLCSwitchs;

// The list box in which the user picks a text colour and a font size for an edit: the palette, the five
// sizes, or both, with OK and Cancel. The handler of 2001 reads the choice.
class CSelectColorAndFontSizeBox : public CPopListView {
public:
    struct SizeChoice {
        const char* key;
        int value;
    };
    // In the order they are offered; "@key" names the "RscStrings" text.
    static constexpr SizeChoice kSizeChoices[] = {
        {"@common_fontsize_huge", 80},  {"@common_fontsize_large", 60}, {"@common_fontsize_medium", 45},
        {"@common_fontsize_small", 35}, {"@common_fontsize_tiny", 25},
    };
    // Preselected when the given size is none of the choices.
    static constexpr int kMiddleChoice = 2;
    static constexpr cocos2d::ccColor3B kCaptionColor = {128, 128, 128};

    CREATE_FUNC(CSelectColorAndFontSizeBox);

    bool Show() override;
    // The given fontSize without the size chooser; else the selected choice (the first when none is
    // selected).
    float GetSelectedFontSize() const;
    // The given colour without the palette; else the picked one.
    cocos2d::ccColor3B GetSelectedColor() const;

    cocos2d::ccColor3B color{0, 0, 0};
    float fontSize = 0;
    bool showColor = false;
    bool showFontSize = false;
    CLCSelectColor* colorPicker = nullptr;
    CLCSwitchs* sizeChooser = nullptr;

private:
    CLCSelectColor* MakeColorPicker(float width, float captionSize);
    CLCSwitchs* MakeSizeChooser(float width, float captionSize);
};

// Opens the box for fontSize and color (in design units) with the target's handler hearing 2001; null,
// showing nothing, when neither part is wanted.
CSelectColorAndFontSizeBox* ShowColorAndFontSizeBox(bool showColor, bool showFontSize, float fontSize,
                                                    const cocos2d::ccColor3B& color, cocos2d::CCObject* target,
                                                    SEL_EventHandler handler);
