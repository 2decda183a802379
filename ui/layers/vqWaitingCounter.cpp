#include "ui/layers/vqWaitingCounter.h"

#include "runtime/vqDialogServices.h"

namespace {

// The requests that want the waiting box now.
int g_waiting = 0;

}  // namespace

bool vqWaitingCounter::Show(cocos2d::ccColor3B textColor, cocos2d::ccColor3B backgroundColor) {
    ++g_waiting;
    vqDialogServices& dialogs = GetDialogServices();
    if (dialogs.IsWaitingBoxShown())
        return true;
    // Other code removes the box without counting, so a waiter that finds none starts the count anew.
    g_waiting = 1;
    dialogs.ShowWaitingBoxOnRunningScene("", textColor, backgroundColor);
    return dialogs.IsWaitingBoxShown();
}

void vqWaitingCounter::Hide() {
    if (--g_waiting > 0)
        return;
    g_waiting = 0;
    vqDialogServices& dialogs = GetDialogServices();
    if (dialogs.IsWaitingBoxShown())
        dialogs.HideWaitingBox();
}

int vqWaitingCounter::Count() {
    return g_waiting;
}
