#pragma once

#include "runtime/vqServiceSlot.h"

#include <functional>
#include <string>

// The nickname-text manager: texts holding nickname codes ("#(U12)", "#(G7)") are bound to it, which
// replaces the codes by the display names known now and rewrites the text in place as missing names arrive,
// calling `changed` after each rewrite. A text is forgotten before it is replaced or goes away. Without a
// provider texts keep their codes.
class vqDynaTextServices {
public:
    static constexpr const char* kServiceName = "vqDynaTextServices";
    virtual ~vqDynaTextServices() = default;

    virtual void BindText(std::string* /*text*/, std::function<void()> /*changed*/) {}
    virtual void Forget(const std::string* /*text*/) {}
};

inline vqDynaTextServices& GetDynaTextServices() {
    return vqServiceSlot<vqDynaTextServices>::get();
}
