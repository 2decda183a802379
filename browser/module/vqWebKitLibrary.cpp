// The browser library over WebKitGTK: built as the shared library the client loads at run time.
#include "browser/module/vqWebKitView.h"
#include "browser/vqBrowserLibrary.h"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <string>

namespace {

class WebKitLibrary : public vqBrowserLibraryApp {
public:
    vqBrowserLibraryView* CreateView() override {
        if (!gtk_init_check(nullptr, nullptr))
            return nullptr;
        return new vqWebKitView(m_context);
    }
    void SetProfileFolder(const char* path) override { m_context.profileFolder = path ? path : ""; }
    void SetPageTextFunction(vqPageTextFunction function) override { m_context.pageText = function; }
    // GTK runs on the UI thread; its main context is stepped, never run.
    void Step() override {
        for (int i = 0; i < 64 && g_main_context_iteration(nullptr, FALSE); ++i) {
        }
        vqWebKitView::FollowParents();
    }
    void Shutdown() override {}

private:
    vqWebKitView::Shared m_context;
};

WebKitLibrary& library() {
    static WebKitLibrary app;
    return app;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int _GetVersion() {
    return 1;
}

extern "C" __attribute__((visibility("default"))) void* GetApp() {
    return static_cast<vqBrowserLibraryApp*>(&library());
}

// WebKit starts its web and network processes from their own programs: nothing to serve here.
extern "C" __attribute__((visibility("default"))) int SetupChildProcess(int, char**) {
    return -1;
}
