#pragma once

#include "runtime/vqModalTouchServices.h"

// The modal touch mode of the running application object: its private touch dispatcher pushed and popped.
class vqModalTouches : public vqModalTouchServices {
public:
    bool BeginModalTouches() override;
    void EndModalTouches() override;
};
