#pragma once

#include "engine/core/ccTypes.h"

// The waiting box shared by overlapping requests of several features: each waiter counts once, and the box
// goes when the last one is done. UI thread only.
class vqWaitingCounter {
public:
    // Counts one more waiter; shows the waiting box when none is shown. True when a box was already up,
    // else whether the new one could be shown.
    static bool Show(cocos2d::ccColor3B textColor, cocos2d::ccColor3B backgroundColor);
    // Counts one waiter less and removes the box when none is left.
    static void Hide();
    static int Count();
};
