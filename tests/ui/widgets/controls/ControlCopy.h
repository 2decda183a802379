#pragma once

#include "runtime/vqGlobalParams.h"
#include "ui/widgets/base/CLCBase.h"

#include <string>

// A copy of a control made while its screen has switched off the touches of the source's widget, or not.
template <class Control>
Control* CopyWithTouches(const CLCBase* source, bool touchesOff) {
    const std::string param = source->name + "_Widget_DisableTouch";
    int marker = 1;
    if (touchesOff)
        SetGlobalParam(param.c_str(), &marker);
    auto* copy = dynamic_cast<Control*>(CLCBase::Clone(source));
    RemoveGlobalParam(param.c_str());
    return copy;
}
