#pragma once

#include "runtime/vqServiceSlot.h"

// The application core's modal touch mode: touch targets registered while it lasts are the only ones
// that get touches. Nestable; every begin that answered true needs its end.
class vqModalTouchServices {
public:
    static constexpr const char* kServiceName = "vqModalTouchServices";
    virtual ~vqModalTouchServices() = default;

    virtual bool BeginModalTouches() { return false; }
    virtual void EndModalTouches() {}
};

inline vqModalTouchServices& GetModalTouchServices() {
    return vqServiceSlot<vqModalTouchServices>::get();
}
