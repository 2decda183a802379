#pragma once

#include "runtime/vqServiceSlot.h"

class vqJson;

// The reading features (click-to-read, the book reader) and their link to the classroom phone tool. Until
// they register, nothing is sent and every call answers false.
class vqReadingServices {
public:
    static constexpr const char* kServiceName = "vqReadingServices";
    virtual ~vqReadingServices() = default;

    // Hands the phone tool what a textbook screen shows, as its classroom message 24: the message (a new
    // one when null) with "action" set; callers send only while "CClassPhoneTool" is set.
    virtual bool SendPhoneToolAction(int /*action*/, vqJson* /*message*/) { return false; }
};

inline vqReadingServices& GetReadingServices() {
    return vqServiceSlot<vqReadingServices>::get();
}
