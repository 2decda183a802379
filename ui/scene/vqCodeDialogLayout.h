#pragma once

#include <string>

namespace cocos2d {
namespace ui {
class Button;
class ImageView;
class Label;
class TextField;
class Widget;
}  // namespace ui
}  // namespace cocos2d
class CEasyScene;

// The widgets of the small code dialog that the SMS-code and captcha screens share.
struct vqCodeDialogLayout {
    cocos2d::ui::Widget* panel = nullptr;       // "bai": the dialog, which takes every touch
    cocos2d::ui::Label* phone = nullptr;        // "shouji"
    cocos2d::ui::Label* caption = nullptr;      // "txt2"
    cocos2d::ui::ImageView* picture = nullptr;  // "tu2"
    cocos2d::ui::TextField* code = nullptr;     // "yanz"
    cocos2d::ui::Button* send = nullptr;        // "fasong"
    cocos2d::ui::Button* confirm = nullptr;     // "qur"
    cocos2d::ui::Button* cancel = nullptr;      // "quxiao"
    cocos2d::ui::Label* tips = nullptr;         // "txt"

    // Looks every widget up in the screen's loaded layout; false (logged) when one is missing.
    bool Find(CEasyScene* screen);
    // The same in a layout tree of the dialog's own.
    bool FindIn(cocos2d::ui::Widget* root);
    // The SMS-code look: the phone, the tip of the key, no picture and the send button's title.
    void ShowSmsDialog(const std::string& phoneText, const char* tipKey);
    // An empty code is refused with the message box that asks for one; true when it was.
    static bool RefuseEmptyCode(const std::string& code);

private:
    bool FindPanel(cocos2d::ui::Widget* dialog);
};
