#pragma once

#include "runtime/vqServiceSlot.h"

#include <cstdint>
#include <string>
#include <vector>

class vqJson;

// Who the classroom PC is at the relay and what the teacher's phones learn when they connect.
struct vqPhoneLinkSetup {
    std::string host;
    int port = 0;
    int userId = 0;
    int classId = 0;
    int screenWidth = 0;
    int screenHeight = 0;
};

// What the phone link tells the teaching tools, on the UI thread.
class vqPhoneLinkListener {
public:
    virtual ~vqPhoneLinkListener() = default;
    virtual void OnPhoneConnected(const std::string& /*clientId*/) {}
    // One application message of a phone and the bytes its payload decoded to.
    virtual void OnPhoneCommand(vqJson& /*message*/, const std::vector<uint8_t>& /*payload*/) {}
    // A phone command is about to open a screen: the phone screen on show should close.
    virtual void OnPhoneScreenClose() {}
};

// The classroom side's relay link to the teacher's phones. The classroom feature registers it; until
// then no link starts and nothing reaches a phone.
class vqClassroomServices {
public:
    static constexpr const char* kServiceName = "vqClassroomServices";
    virtual ~vqClassroomServices() = default;

    // Replaces a running link; false when none started. The listener must outlive the link or stop it.
    virtual bool StartPhoneLink(const vqPhoneLinkSetup& /*setup*/, vqPhoneLinkListener* /*listener*/) {
        return false;
    }
    // After this, nothing more reaches the listener.
    virtual void StopPhoneLink() {}
    virtual bool IsPhoneLinkRunning() { return false; }
    // Queues a message with that code for every connected phone; false without a connected link.
    virtual bool SendToPhone(int /*code*/, vqJson& /*message*/) { return false; }
    virtual void SetPhoneLinkClass(int /*classId*/) {}
    // While a full-screen phone screen shows, phone commands that open another wait for it to go.
    virtual void SetPhoneScreenShowing(bool /*on*/) {}
};

inline vqClassroomServices& GetClassroomServices() {
    return vqServiceSlot<vqClassroomServices>::get();
}
