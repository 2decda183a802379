/*
 * Reads one layout file and cuts out the controls that grade menu bars clone, keeping a reference
 * to each. Reload first drops the previous set, so a file that cannot be read leaves the control
 * pointers null, and users must check them. Parts are detached from the tree before the rest of it
 * is released.
 */
#include "ui/widgets/popups/CGradeMenuTemplate.h"

#include "engine/core/ui/GUIReader.h"
#include "ui/widgets/base/CLCLayout.h"
#include "ui/widgets/controls/CLCText.h"

using namespace cocos2d;

namespace {

// Without the label the colour stays as it was, either the default or the one from an earlier
// read.
void TakeColour(CLCBase* row, ccColor3B* out) {
    if (auto* text = FindChildAs<CLCText>(row, "Label_33"))
        *out = text->textColor;
}

void Drop(CLCBase* root, const char* name) {
    if (CLCBase* control = root->FindByName(name))
        control->removeFromParent();
}

}  // namespace

CGradeMenuTemplate& GetGradeMenuTemplate() {
    static CGradeMenuTemplate menuTemplate;
    static bool loaded = false;
    if (!loaded) {
        // Set before reading, so a failed read is not repeated on each call; an explicit Reload
        // tries again.
        loaded = true;
        menuTemplate.Reload();
    }
    return menuTemplate;
}

void CGradeMenuTemplate::Release() {
    for (CLCBase** kept : {reinterpret_cast<CLCBase**>(&barPanel), &itemTemplate, &plainRow, &gridRow}) {
        if (*kept)
            (*kept)->release();
        *kept = nullptr;
    }
    hasListView = false;
}

void CGradeMenuTemplate::Reload() {
    Release();
    maxGap = kDefaultGap;
    itemY = 0;
    // The file itself at the current scales: every bar of any screen shape shares one look.
    ui::Widget* tree = ui::GUIReader::shareReader()->widgetFromJsonFile(kLayout);
    CLCBase* root = tree ? CLCBase::CreateFromWidget(CCPointZero, tree) : nullptr;
    if (!root)
        return;
    root->retain();
    if (CLCBase* panel = root->FindByName("Panel_12")) {
        maxGap = kSpreadGap;
        // The sample item leaves the panel before the panel itself is kept, so bars copied from it
        // start empty.
        if ((itemTemplate = CLCBase::TakeOut(panel->FindByName("CheckBox_23"))))
            itemY = itemTemplate->getPositionY();
        Drop(panel, "CheckBox_23_0");
        CLCBase* taken = CLCBase::TakeOut(panel);
        // TakeOut hands over a reference, so a panel of the wrong type has to be released here.
        barPanel = dynamic_cast<CLCLayout*>(taken);
        if (taken && !barPanel)
            taken->release();
    }
    plainRow = CLCBase::TakeOut(root->FindByName("Panel_30"));
    TakeColour(plainRow, &selectedColour);
    TakeColour(root->FindByName("Panel_30_0"), &normalColour);
    gridRow = CLCBase::TakeOut(root->FindByName("Panel_30_1"));
    hasListView = root->FindByName("ListView_56") != nullptr;
    // Frees whatever was not taken out; the kept parts have their own references.
    root->release();
}
