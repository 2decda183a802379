#pragma once

#include "browser/vqBrowserLayout.h"
#include "browser/vqBrowserLibrary.h"

#include <cstdint>
#include <string>

// One web window: a browser of the browser library in its host window. UI thread only.
class vqBrowser final : public vqBrowserListener {
public:
    vqBrowser(int64_t id, vqBrowserLayout layout, std::string url);
    ~vqBrowser();
    vqBrowser(const vqBrowser&) = delete;
    vqBrowser& operator=(const vqBrowser&) = delete;

    // Creates the library's browser in its host window; false when the library refuses.
    bool Start(vqBrowserLibraryApp& library, unsigned long parentWindow);
    void Destroy();
    bool CallPageFunction(const char* name, const std::string& text);
    bool AnswerPermission(int requestId, bool allow);
    // The registry wants the window shown or hidden.
    void SetVisible(bool visible);
    bool IsVisible() const { return m_bVisible; }
    unsigned long HostWindow() const { return m_pView ? m_pView->HostWindow() : 0; }

    int64_t GetBrowserId() override { return m_nId; }
    void OnLoadEnd() override {}
    void OnTitleChange(const char*) override {}
    void OnNotify(int code) override;

private:
    int64_t m_nId;
    vqBrowserLayout m_layout;
    std::string m_strUrl;
    vqBrowserLibraryView* m_pView = nullptr;
    bool m_bVisible;
};
