#include "features/login/vqCodeDialogLayout.h"

#include "engine/core/CCCommon.h"
#include "engine/core/ui/Button.h"
#include "engine/core/ui/ImageView.h"
#include "engine/core/ui/Label.h"
#include "engine/core/ui/TextField.h"
#include "ui/scene/CEasyScene.h"

using namespace cocos2d;

namespace {

template <typename Kind>
bool Take(ui::Widget* panel, const char* name, Kind** out) {
    *out = panel ? dynamic_cast<Kind*>(panel->getChildByName(name)) : nullptr;
    if (!*out)
        CCLog("code dialog: no %s", name);
    return *out != nullptr;
}

}  // namespace

bool vqCodeDialogLayout::Find(CEasyScene* screen) {
    panel = screen->GetWidget(nullptr, "bai");
    if (!panel) {
        CCLog("code dialog: no bai");
        return false;
    }
    // Every lookup runs, so that the log names each missing widget.
    bool found = Take(panel, "shouji", &phone);
    found = Take(panel, "txt2", &caption) && found;
    found = Take(panel, "tu2", &picture) && found;
    found = Take(panel, "yanz", &code) && found;
    found = Take(panel, "fasong", &send) && found;
    found = Take(panel, "qur", &confirm) && found;
    found = Take(panel, "quxiao", &cancel) && found;
    found = Take(panel, "txt", &tips) && found;
    return found;
}
