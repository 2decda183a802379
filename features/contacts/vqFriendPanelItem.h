#pragma once

#include "ui/widgets/base/CLCBase.h"

class vqFriendListBaseScene;

// One row of a contact list, made from its owner's template of the row's kind when the list shows it.
class vqFriendPanelItem : public CLCBase {
public:
    static vqFriendPanelItem* create();

    bool BuildContent() override;

    vqFriendListBaseScene* owner = nullptr;
    int kind = 12;
    int id = 0;
    CLCBase* content = nullptr;

private:
    CLCBase* MakeFromTemplate();
    void ShowSpacer();
    void ShowFriendName();
    void ShowOneNotice();
    void ShowNotices();
    void ShowSearchText();
};

// The picture of a letter entry: beside the "A" index image's picture, named after the lower-case letter
// ("#.png" for "#"); empty when that picture's path has no folder.
std::string vqLetterPicturePath(const char* indexImagePath, char letter);
