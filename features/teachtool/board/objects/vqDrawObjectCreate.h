#pragma once

// The engine's create for a whiteboard object kind: constructed, initialised, autoreleased; null on failure.
template <typename T>
T* vqCreateDrawObject() {
    T* object = new T();
    if (!object->init()) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}
