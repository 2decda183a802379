#pragma once

#include "runtime/CVQHttpClient.h"
#include "runtime/vqServiceSlot.h"

// What the login client asks of the login screens.
class vqLoginServices {
public:
    virtual ~vqLoginServices() = default;

    // Pushes a new scene holding the screen that completes an external account, handing it the login
    // record (filled from the reply); the screen then owns the record and answers the caller itself.
    // False when no such screen can be shown: the record stays the caller's.
    virtual bool PushSupplementScene(CVQHttpClient::vqLoginParam* /*record*/) { return false; }
};

inline vqLoginServices& GetLoginServices() {
    return vqServiceSlot<vqLoginServices>::get();
}
