#pragma once

#include "runtime/vqServiceSlot.h"

#include <string>

// The class-display board's object as its pages reach it. The board's feature registers the provider;
// outside the board's launch mode, and until then, there is no board and nothing happens. UI thread only.
class vqClassBoardServices {
public:
    static constexpr const char* kServiceName = "vqClassBoardServices";
    virtual ~vqClassBoardServices() = default;

    virtual bool HasBoard() { return false; }
    // Signs the user of the card just presented into the ordinary client; false for anybody else.
    virtual bool EnterVqzo(int /*userId*/) { return false; }
    // Queues an attendance record of a card (a negative type counts as 100).
    virtual bool QueueAttendance(const std::string& /*card*/, const std::string& /*image*/, int /*type*/) {
        return false;
    }
    // The slideshow on or off; the idle time starts again.
    virtual void EnableScreenSaver(bool /*enable*/) {}
};

inline vqClassBoardServices& GetClassBoardServices() {
    return vqServiceSlot<vqClassBoardServices>::get();
}
