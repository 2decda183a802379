#pragma once

#include <functional>

// The rich-text editor that holds the keyboard registers how to let it go; pop-ups that take the screen
// call vqDetachActiveEditor first so that typing does not go on into a hidden editor.
void vqSetActiveEditorDetach(std::function<void()> detach);
// Calls the registered function, if any.
void vqDetachActiveEditor();
