/*
 * One static function holds the current callback; setting another replaces it, and an empty one
 * clears it.
 */
#include "ui/common/vqActiveEditor.h"

#include <utility>

namespace {

// UI thread only.
std::function<void()>& Detach() {
    static std::function<void()> detach;
    return detach;
}

}  // namespace

void vqSetActiveEditorDetach(std::function<void()> detach) {
    Detach() = std::move(detach);
}

void vqDetachActiveEditor() {
    if (Detach())
        Detach()();
}
