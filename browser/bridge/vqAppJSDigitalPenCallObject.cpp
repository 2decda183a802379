#include "browser/bridge/vqAppJSDigitalPenCallObject.h"

#include "base/vqJson.h"
#include "browser/bridge/vqAppJsCallDigitalPenInfo.h"
#include "runtime/CPlatformInterface.h"

vqAppJSDigitalPenCallObject* vqAppJSDigitalPenCallObject::create(const std::string& command) {
    auto* call = new vqAppJSDigitalPenCallObject(command);
    call->autorelease();
    return call;
}

// The platform's pen operations in the order of the pen commands: open, start (the pen's query), stop
// (its close), the four serial commands, the two scans and connect and disconnect by address.
bool vqAppJSDigitalPenCallObject::Run() {
    vqJson command;
    if (m_strCommand.empty() || !command.parse(m_strCommand.c_str()))
        return false;
    CPlatformInterface& platform = GetPlatformInterface();
    const std::string serial = command.getString("penSerial", "");
    const std::string address = command.getString("mac", "");
    switch (command.getInt("method", -1)) {
        case vqAppJsCallDigitalPenInfo::kOpen: {
            const std::string data = command.getString("data", "");
            return platform.OpenDigitalPen(command.getInt("company", 0), data.data(), static_cast<int>(data.size()));
        }
        case vqAppJsCallDigitalPenInfo::kStart:
            platform.QueryDigitalPen();
            return true;
        case vqAppJsCallDigitalPenInfo::kStop:
            return platform.CloseDigitalPen();
        case vqAppJsCallDigitalPenInfo::kBattery:
            platform.DigitalPenCommandD(serial);
            return true;
        case vqAppJsCallDigitalPenInfo::kMemoryLevel:
            platform.DigitalPenCommandC(serial);
            return true;
        case vqAppJsCallDigitalPenInfo::kClearMemory:
            platform.DigitalPenCommandB(serial);
            return true;
        case vqAppJsCallDigitalPenInfo::kPenData:
            platform.DigitalPenCommandA(serial);
            return true;
        case vqAppJsCallDigitalPenInfo::kClose:
            ReleaseAppJsCallDigitalPenInfo();
            return true;
        case vqAppJsCallDigitalPenInfo::kScan1:
            platform.DigitalPenExtraA();
            return true;
        case vqAppJsCallDigitalPenInfo::kScan2:
            platform.DigitalPenExtraB();
            return true;
        case vqAppJsCallDigitalPenInfo::kConnect:
            platform.DigitalPenExtraC(address);
            return true;
        case vqAppJsCallDigitalPenInfo::kDisconnect:
            platform.DigitalPenExtraD(address);
            return true;
        default:
            return false;
    }
}
