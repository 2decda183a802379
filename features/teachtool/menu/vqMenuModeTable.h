#pragma once

#include <vector>

// Which items of the bottom bar, the book "more" menu and the eraser menu a menu mode offers. 99999 is
// the id of both end caps of the bottom bar.
struct vqMenuModeItems {
    enum class Bars { Refused, Unchanged, HideBottom, Show };
    Bars bars = Bars::Refused;
    std::vector<int> bottom;
    std::vector<int> bookMore;
    std::vector<int> eraser;
    // The modes in which the desktop drawing commands work.
    bool desktop = false;

    static vqMenuModeItems ForMode(int mode);
};
