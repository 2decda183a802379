#pragma once

#include "browser/vqBrowserHelper.h"
#include "browser/vqWebViews.h"
#include "runtime/vqServiceSlot.h"

// The embedded browser's providers while they are registered: web views and browser windows.
class vqBrowserRegistration {
public:
    vqBrowserRegistration() : m_browserWindows(&vqBrowserHelper::Get()) {}
    // Closes the web windows; called after the program's loop, while the browser library still runs.
    void Shutdown() { vqBrowserHelper::Get().Shutdown(); }

private:
    vqRegisteredProvider<vqWebViews, vqWebViewServices> m_webViews;
    vqServiceRegistration<vqBrowserWindowServices> m_browserWindows;
};
