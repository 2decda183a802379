#pragma once

#include "app/public/vqHomeServices.h"

// The home tabs' pages: the home page on tab 0; until the chat, contacts and settings features give the
// other tabs their pages, each of those shows a page of its own that keeps the tab bar.
class vqHomePages : public vqHomeServices {
public:
    cocos2d::CCScene* CreateTabScene(int tab) override;
};
