#pragma once

#include "platform/win/devices/vqDigitalPenDeviceProxy.h"
#include "vendor/pen/PenLibrary.h"

// The pen of the pen library "TStudyDigitalPen". Its events come on the library's threads; each only
// becomes a JSON text and is posted.
class vqDigitalPenDeviceProxyTSD : public vqDigitalPenDeviceProxy {
public:
    vqDigitalPenDeviceProxyTSD() = default;
    ~vqDigitalPenDeviceProxyTSD() override;
    vqDigitalPenDeviceProxyTSD(const vqDigitalPenDeviceProxyTSD&) = delete;
    vqDigitalPenDeviceProxyTSD& operator=(const vqDigitalPenDeviceProxyTSD&) = delete;

    // Posts {"code":13,"result":0} or {"code":13,"result":-1}.
    bool Open(const void* data, int length) override;
    // -8 without a device.
    int Query() override;
    bool Close() override;
    void CommandD(const std::string& penSerial) override;
    void CommandC(const std::string& penSerial) override;
    void CommandB(const std::string& penSerial) override;
    void CommandA(const std::string& penSerial) override;

private:
    void* m_device = nullptr;
    vendor::pen::Callbacks m_callbacks;
};
