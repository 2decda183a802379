#pragma once

#include "features/contacts/picker/vqSelectRowPages.h"

#include <string>

class CLCBase;
namespace cocos2d::ui {
class Widget;
}

// The row templates of the group member picker's layout.
struct vqSelectPanelTemplates {
    cocos2d::ui::Widget* stars = nullptr;
    cocos2d::ui::Widget* letter = nullptr;
    cocos2d::ui::Widget* user = nullptr;
    cocos2d::ui::Widget* lastUser = nullptr;
    cocos2d::ui::Widget* group = nullptr;
    std::string letterPicture;  // of the "A" image: its folder holds the letters
};

// A row of the group member picker made from its template: a stars or letter heading, a user with a
// check box (locked for a present member of the zone) or a group to open.
class vqSelectPanelItem {
public:
    static CLCBase* Make(const vqSelectPanelTemplates& templates, const vqSelectRowPages::Row& row,
                         bool chosen, bool existing);
    // Shows the row's check box as chosen or not.
    static void ShowChosen(CLCBase* row, bool chosen);
};
