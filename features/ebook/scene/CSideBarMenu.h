#pragma once

#include "features/ebook/scene/CBarMenu.h"

// A bar menu drawn over a picture stretched to the bar's height; the picture's width is the bar's.
class CSideBarMenu : public CBarMenu {
public:
    static CSideBarMenu* create();
    // A mirrored bar stands on the right: its picture flipped, its sub-menus opening to the left.
    bool InitWithImage(float height, const char* image, bool mirrored);

private:
    CSideBarMenu() = default;
};
