#pragma once

#include "runtime/vqServiceSlot.h"

class vqJson;

// The content pop-up that shows a picture, audio clip or video of a book resource from its control form.
// The page control's pop-up provides it; until then nothing is shown and Open tells the user so.
class vqRscContentPopup {
public:
    static constexpr const char* kServiceName = "vqRscContentPopup";
    virtual ~vqRscContentPopup() = default;
    virtual bool Show(vqJson& /*content*/) { return false; }
};

inline vqRscContentPopup& GetRscContentPopup() {
    return vqServiceSlot<vqRscContentPopup>::get();
}
