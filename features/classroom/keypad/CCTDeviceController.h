#pragma once

#include <string>

class CCTControllerMsg;
struct CCTDeviceCapacity;
class vqJson;

// A keypad receiver as the controller drives it: opened, collecting answers, polled for presses.
class CCTDeviceController {
public:
    virtual ~CCTDeviceController() = default;

    virtual void Execute(vqJson& /*command*/) {}
    virtual void Close() {}
    virtual bool Open() = 0;
    // Begins collecting answers.
    virtual bool Start() = 0;
    // True when a keypad message was read into out.
    virtual bool Poll(CCTControllerMsg& out) = 0;
    virtual bool Stop() = 0;
    // Gives a keypad its id by a key press.
    virtual bool PairKeypad() = 0;
    virtual void GetCapacity(CCTDeviceCapacity& out) = 0;
    virtual void Heartbeat() {}
    virtual void AfterOpen() {}
    virtual int FindUserByKeypad(const std::string& /*keypadId*/) { return 0; }
};
