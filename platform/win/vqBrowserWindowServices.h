#pragma once

#include "runtime/vqServiceSlot.h"

#include <cstdint>
#include <string>

// The embedded browser's native web windows, which the platform's web-window operations stand on. The
// browser subsystem registers them; until then no web window opens and every window id is unknown.
// Window ids are never 0. UI thread only.
class vqBrowserWindowServices {
public:
    static constexpr const char* kServiceName = "vqBrowserWindowServices";
    virtual ~vqBrowserWindowServices() = default;

    // Loads the browser library on first use; false without one.
    virtual bool NotifyBrowserApp() { return false; }
    // 0 when no window could be made.
    virtual int64_t CreateWebWindow(const std::string& /*url*/, const std::string& /*optionsJson*/) { return 0; }
    virtual bool CloseWebWindow(int64_t /*id*/) { return false; }
    virtual bool ShowWebWindow(int64_t /*id*/) { return false; }
    virtual bool HideWebWindow(int64_t /*id*/) { return false; }
    // The first visible window; 0 when none.
    virtual int64_t GetVisibleWebWindow() { return 0; }
    // Hands the text to the page's "__onCallJS__" once the page is loaded; true for every known window.
    virtual bool CallPageScript(int64_t /*id*/, const std::string& /*text*/) { return false; }
    virtual bool AnswerWebPermission(int64_t /*id*/, int /*requestId*/, bool /*allow*/) { return false; }
    // The X11 id of the window's host window, which the page's tool windows stay above; 0 for none.
    virtual unsigned long GetWebWindowHost(int64_t /*id*/) { return 0; }
};

inline vqBrowserWindowServices& GetBrowserWindowServices() {
    return vqServiceSlot<vqBrowserWindowServices>::get();
}
