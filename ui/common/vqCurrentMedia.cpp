/*
 * Holds one program-wide record of the playing control and its stop callback, where the control
 * pointer serves purely as an identity to compare and is never dereferenced.
 */
#include "ui/common/vqCurrentMedia.h"

#include <utility>

namespace {

struct CurrentMedia {
    const void* control = nullptr;
    std::function<void()> stop;
};

CurrentMedia& Current() {
    static CurrentMedia current;
    return current;
}

}  // namespace

void vqSetCurrentMedia(const void* control, std::function<void()> stop) {
    Current() = CurrentMedia{control, std::move(stop)};
}

void vqClearCurrentMedia(const void* control) {
    if (Current().control == control)
        Current() = CurrentMedia{};
}

bool vqIsCurrentMedia(const void* control) {
    return control && Current().control == control;
}

void vqStopCurrentMedia() {
    // Taken out first: the stop may set or clear the current control itself.
    CurrentMedia current = std::move(Current());
    // A moved-from std::function has an unspecified value, so the record is emptied explicitly
    // before the callback runs.
    Current() = CurrentMedia{};
    if (current.stop)
        current.stop();
}
