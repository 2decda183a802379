#pragma once

#include "ui/widgets/popups/CPopNode.h"

#include <string>

class CLCEdit;

// The input box: a pop-up holding one edit control, through which a screen asks for a line or a few lines
// of text. The handler of 2001 reads what was typed from `edit`.
class CPopEdit : public CPopNode {
public:
    static constexpr cocos2d::ccColor3B kEditFrameColor = {245, 245, 245};

    CREATE_FUNC(CPopEdit);
    CPopEdit();

    // Adds OK (1000) and Cancel (1001); the box is widthPercent of the scene wide and `lines` lines high.
    // The third argument is not used. Always true.
    bool InitInputBox(const char* caption, const char* text, const char* unused, int widthPercent, int lines);
    // Makes the edit and shows it; the edit takes the keyboard at once.
    bool Show() override;

    std::string caption;
    std::string text;
    int widthPercent = 0;
    int lines = 1;
    bool multiLineStyle = true;
    float fontSize = 45;
    cocos2d::ccColor3B captionColor = {128, 128, 128};
    cocos2d::ccColor3B textColor = {33, 33, 33};
    CLCEdit* edit = nullptr;

private:
    CLCEdit* MakeEdit(float width, float editHeight) const;
    int EditFlags() const;
};
