#pragma once

#include <cstdint>

// A small number carried as an event's user data, and back.
inline void* AsEventData(int value) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(value));
}

inline int FromEventData(void* data) {
    return static_cast<int>(reinterpret_cast<intptr_t>(data));
}

// Takes a retained pop-up off the screen. It may be closing from one of its own buttons, so it is freed
// at the end of the frame.
template <class Node>
void DropPopup(Node*& popup) {
    if (!popup)
        return;
    popup->removeFromParent();
    popup->autorelease();
    popup = nullptr;
}
