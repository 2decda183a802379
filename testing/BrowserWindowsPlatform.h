#pragma once

#include "browser/vqBrowserHelper.h"
#include "platform/win/CPlatformInterfaceWin.h"
#include "testing/ScopedService.h"

namespace vqtest {

// The desktop platform with the browser's windows behind its web-window operations, as the program
// registers them.
class BrowserWindowsPlatform : public CPlatformInterfaceWin {
private:
    ScopedService<vqBrowserWindowServices> m_browserWindows{&vqBrowserHelper::Get()};
};

}  // namespace vqtest
