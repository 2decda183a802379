#pragma once

#include "engine/core/CCNode.h"

#include <functional>

class CLCBase;

// The menu from which the user takes a photo or picks a stored picture for a new avatar: "Button_2"
// cancels, "Button_3" takes a photo, "Button_4" picks a picture, "Button_5" (only when given a title)
// clears the picture, and the shade "Panel_40" behind them takes every other touch. Any button closes
// the menu, then tells the owner which it was; the back key cancels. UI thread only.
class vqAvatarChooser : public cocos2d::CCNode {
public:
    static constexpr const char* kLayout = "ui/MySetup/my_changeavatar.json";
    enum Choice { kCancel = 2, kTakePhoto = 3, kPickPicture = 4, kClear = 5 };
    // Touch priorities: the buttons see touches before the shade, both before what lies below.
    struct Priorities {
        int shade;
        int buttons;
    };

    // Adds the menu to parent at that z-order; null (logged) when its layout or shade is missing. Without
    // a clear title ("@" and a key, or a text) the menu has no clear button.
    static vqAvatarChooser* Open(cocos2d::CCNode* parent, int zOrder, Priorities priorities,
                                 std::function<void(Choice)> chosen, const char* clearTitle = nullptr);
    // Takes the menu away without a choice.
    void Close();
    CLCBase* GetMenu() const { return menu; }

private:
    bool Init(Priorities priorities, std::function<void(Choice)> chosen, const char* clearTitle);
    bool OnButton(int id, void* p1, void* p2, void* userData);
    // Closes the menu, then tells the owner.
    void Choose(Choice choice);
    void OnShadeTouched(cocos2d::CCNode* node, int phase);

    CLCBase* menu = nullptr;  // a child
    std::function<void(Choice)> chosen;
};
