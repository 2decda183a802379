/*
 * Runs its null checks as a chain from scene and name to widget to control, so that one test
 * covers them and nothing is added or hidden before a control exists.
 */
#include "features/rewards/common/ReplaceWidgetWithControl.h"

#include "engine/core/ui/Widget.h"
#include "ui/scene/CEasyScene.h"
#include "ui/widgets/base/CLCBase.h"

CLCBase* ReplaceWidgetWithControl(CEasyScene* scene, const char* name) {
    cocos2d::ui::Widget* widget = scene && name ? scene->GetWidget(nullptr, name) : nullptr;
    CLCBase* control = widget ? CLCBase::CreateFromWidget(cocos2d::CCPointZero, widget) : nullptr;
    if (control == nullptr)
        return nullptr;
    scene->addChild(control);
    widget->setVisible(false);
    return control;
}
