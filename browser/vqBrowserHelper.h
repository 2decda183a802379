#pragma once

#include "platform/win/vqBrowserWindowServices.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

class vqBrowser;
class vqBrowserLibraryApp;

// Every live web window under its browser id, and the browser library behind them: what the platform's
// web-window operations do. Ids count up from 1 per run and are never reused. UI thread only.
class vqBrowserHelper : public vqBrowserWindowServices {
public:
    static vqBrowserHelper& Get();

    // Loads the library on first use and hands it the page-text function; false without a library.
    bool NotifyBrowserApp() override;
    int64_t CreateWebWindow(const std::string& url, const std::string& optionsJson) override;
    bool CloseWebWindow(int64_t id) override;
    bool ShowWebWindow(int64_t id) override;
    bool HideWebWindow(int64_t id) override;
    // The first visible window in id order; 0 when none.
    int64_t GetVisibleWebWindow() override;
    // Calls the page's "__onCallJS__" with the text; a page not loaded yet hears nothing.
    bool CallPageScript(int64_t id, const std::string& text) override;
    bool AnswerWebPermission(int64_t id, int requestId, bool allow) override;
    unsigned long GetWebWindowHost(int64_t id) override;
    // The library's step, once a frame while a window exists, and once more after the last one closed.
    void Step();
    // Closes every window and shuts the library down.
    void Shutdown();

private:
    vqBrowserHelper() = default;
    vqBrowserLibraryApp* Library();

    vqBrowserLibraryApp* m_pLibrary = nullptr;
    std::map<int64_t, std::unique_ptr<vqBrowser>> m_browsers;
    int64_t m_nLastId = 0;
    bool m_bCloseUnstepped = false;
};
