#pragma once

#include "runtime/vqServiceSlot.h"

// The pop-up message window of the common widgets: announcements and notices the platform pushes. The
// common widgets register it; until then every notice is declined.
class vqPopMsgServices {
public:
    static constexpr const char* kServiceName = "vqPopMsgServices";
    virtual ~vqPopMsgServices() = default;

    // Shows a notice text (plain text, or a JSON object with its "poptype"); false when it declines it.
    virtual bool ShowPopMsg(const char* /*text*/) { return false; }
};

inline vqPopMsgServices& GetPopMsgServices() {
    return vqServiceSlot<vqPopMsgServices>::get();
}
