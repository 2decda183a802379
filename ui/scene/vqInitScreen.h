#pragma once

// Finishes a screen made with its inputs (`new Screen(inputs)`, by the screen's own `create(...)`): init,
// then autorelease; null, the screen deleted, when init fails.
template <class Screen>
Screen* vqInitScreen(Screen* screen) {
    if (screen && screen->init()) {
        screen->autorelease();
        return screen;
    }
    delete screen;
    return nullptr;
}
