#pragma once

#include "ui/widgets/controls/CLCMultiNodeButton.h"

#include <gtest/gtest.h>

#include <cstdint>

// A tap on the item of a screen's multi-node bar with that value, as the bar reports it to the screen's
// handler; a failure when the bar has no such item.
template <class Screen>
bool TapBarItem(Screen* screen, CLCMultiNodeButton* bar, bool (Screen::*handler)(int, void*, void*, void*),
                int value) {
    for (int i = 0; i < bar->GetItemCount(); ++i) {
        if (bar->GetItemValue(i) == value) {
            (screen->*handler)(CLCMultiNodeButton::kEventTapped, bar, reinterpret_cast<void*>(intptr_t{i}),
                               nullptr);
            return true;
        }
    }
    ADD_FAILURE() << "no item " << value;
    return false;
}
