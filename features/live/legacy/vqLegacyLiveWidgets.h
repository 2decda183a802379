#pragma once

#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCText.h"

#include <string>

// The small widget steps of the first design's screens and cells: a named child below a parent (null
// parent or missing child: nothing happens).
namespace vqLegacyLiveWidgets {

inline void SetText(CLCBase* parent, const char* name, const std::string& text) {
    if (auto* label = FindChildAs<CLCText>(parent, name))
        label->SetText(text.c_str());
}

inline void Show(CLCBase* parent, const char* name, bool shown) {
    if (CLCBase* widget = parent ? parent->FindByName(name) : nullptr)
        widget->setVisible(shown);
}

inline void Remove(CLCBase* parent, const char* name) {
    if (CLCBase* widget = parent ? parent->FindByName(name) : nullptr)
        widget->removeFromParent();
}

}  // namespace vqLegacyLiveWidgets
