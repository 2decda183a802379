/*
 * The variant switch is application state rather than the screen's, so it is turned off just
 * around the load, a failed one included.
 */
#include "features/contacts/vqNamedLayout.h"

#include "runtime/vqScreenStateServices.h"
#include "ui/scene/CEasyScene.h"

bool vqLoadNamedLayout(CEasyScene* screen, const char* path, vqLayoutAs as) {
    GetScreenStateServices().SetLayoutVariantsOff(true);
    const bool loaded =
        as == vqLayoutAs::Controls ? screen->LoadLayoutAsControls(path) : screen->LoadLayout(path);
    GetScreenStateServices().SetLayoutVariantsOff(false);
    return loaded;
}
