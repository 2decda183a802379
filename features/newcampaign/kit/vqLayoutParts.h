#pragma once

#include "engine/core/CCGeometry.h"
#include "engine/core/ui/Widget.h"
#include "ui/widgets/base/CLCBase.h"

// Named parts of a loaded layout as the campaign prototypes take them: a direct child by name, and a
// control made of a widget at (0, 0); each null for a null or missing part.
inline cocos2d::ui::Widget* LayoutChild(cocos2d::ui::Widget* parent, const char* name) {
    return parent ? parent->getChildByName(name) : nullptr;
}

inline CLCBase* LayoutControl(cocos2d::ui::Widget* widget) {
    return widget ? CLCBase::CreateFromWidget(cocos2d::CCPoint(0, 0), widget) : nullptr;
}

// The box a layout gives a part of a row, at the layout's scale. A label without text shrinks to nothing
// while its control is made, so the text drawn in its place takes the layout's box instead.
inline cocos2d::CCSize LayoutPartSize(cocos2d::ui::Widget* parent, const char* row, const char* part) {
    cocos2d::ui::Widget* widget = LayoutChild(LayoutChild(parent, row), part);
    return widget ? CLCBase::SizeOverWidget(widget) : cocos2d::CCSize(0, 0);
}

// The control of the part, retained into *slot (releasing what it held); null when the part is missing.
inline CLCBase* TakeLayoutPart(cocos2d::ui::Widget* parent, const char* name, CLCBase** slot) {
    CLCBase* control = LayoutControl(LayoutChild(parent, name));
    if (!control)
        return nullptr;
    if (*slot)
        (*slot)->release();
    control->retain();
    *slot = control;
    return control;
}
