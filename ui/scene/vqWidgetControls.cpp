/*
 * Turns the scene's requests into widget library calls; a control search first checks that the
 * root is a control, so any other root yields null.
 */
#include "ui/scene/vqWidgetControls.h"

#include "ui/widgets/base/CLCLayout.h"

using namespace cocos2d;

CCNode* vqWidgetControls::CreateRootLayout(const CCSize& size) {
    return CLCLayout::CreateClear(size);
}

CCNode* vqWidgetControls::CreateFromWidget(ui::Widget* tree, const CCPoint& position) {
    return CLCBase::CreateFromWidget(position, tree);
}

CCNode* vqWidgetControls::FindControl(CCNode* root, const char* name) {
    CLCBase* control = CLCBase::AsControl(root);
    return control ? control->FindByName(name) : nullptr;
}
