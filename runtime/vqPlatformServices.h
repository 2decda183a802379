#pragma once

#include "engine/core/CCGeometry.h"
#include "runtime/vqJumpList.h"
#include "runtime/vqServiceSlot.h"

#include <string>
#include <vector>

// What the runtime asks of the platform services (device identity, screen, window offset, jump list).
// The platform layer registers its implementation at start-up; the defaults describe nothing.
class vqPlatformServices {
public:
    virtual ~vqPlatformServices() = default;

    virtual std::string GetOSName() { return std::string(); }
    virtual std::string GetOSVersion() { return std::string(); }
    virtual std::string GetDeviceMaker() { return std::string(); }
    virtual int GetConnectionType() { return 0; }
    virtual int GetNetworkType() { return 0; }
    // Never on the desktop.
    virtual bool IsMobileNetwork() { return false; }
    virtual int GetDeviceType() { return 0; }
    virtual void GetScreenSize(int* width, int* height) {
        if (width)
            *width = 0;
        if (height)
            *height = 0;
    }
    // The mouse position in the client area of the engine's window, Y counted from the top.
    virtual cocos2d::CCPoint GetCursorClientPosition() { return cocos2d::CCPoint(0, 0); }
    // The offset of the engine's view inside its window.
    virtual cocos2d::CCPoint GetViewOffset() { return cocos2d::CCPoint(0, 0); }
    // Replaces the launcher's user tasks; false when the list cannot be replaced.
    virtual bool ReplaceJumpListTasks(const std::vector<vqJumpListTask>& /*tasks*/) { return false; }
};

inline vqPlatformServices& GetPlatformServices() {
    return vqServiceSlot<vqPlatformServices>::get();
}
