#pragma once

#include <string>

// A digital pen as the platform reaches it; pen events reach the page as return buffers of kind 9000.
class vqDigitalPenDeviceProxy {
public:
    static constexpr int kPenEvent = 9000;
    virtual ~vqDigitalPenDeviceProxy() = default;

    // The page's opening data goes to the pen library unchanged.
    virtual bool Open(const void* /*data*/, int /*length*/) { return false; }
    virtual int Query() { return 0; }
    virtual bool Close() { return false; }
    virtual void CommandD(const std::string& /*penSerial*/) {}
    virtual void CommandC(const std::string& /*penSerial*/) {}
    virtual void CommandB(const std::string& /*penSerial*/) {}
    virtual void CommandA(const std::string& /*penSerial*/) {}
};
