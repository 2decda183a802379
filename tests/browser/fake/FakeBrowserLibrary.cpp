// A scripted stand-in for the browser library, built under the file name the client's loader opens.
#include "browser/vqBrowserLibrary.h"
#include "testing/FakeBrowserControl.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// Kept by the library under the browser's id and not in the view, so a test can still read it
// after the view has been closed or deleted.
struct Page {
    std::string url;
    bool visible = false;
    bool closed = false;
    bool committed = false;
    std::vector<std::string> calls;
    std::vector<std::string> permissionAnswers;  // "<request id> allowed|refused"
};

class FakeLibrary;

class FakeView final : public vqBrowserLibraryView {
public:
    explicit FakeView(FakeLibrary& library) : m_library(library) {}
    void SetListener(vqBrowserListener* listener) override { m_pListener = listener; }
    bool Create(const vqBrowserWindowSpec& spec) override;
    bool CallPageFunction(const char* name, const char* text) override;
    void SetVisible(bool visible) override;
    void AnswerPermission(int requestId, bool allow) override;
    void Close() override;
    // The library drops its pointer to the view in Closing, so Close has to come before Release,
    // or m_views would keep the address of a deleted view.
    void Release() override { delete this; }
    // A made-up window id per browser, never 0.
    unsigned long HostWindow() override { return 0x500000ul + static_cast<unsigned long>(m_nId); }
    vqBrowserListener* Listener() { return m_pListener; }

private:
    FakeLibrary& m_library;
    // Not owned. Create refuses to run until it is set, because the browser's id comes from it.
    vqBrowserListener* m_pListener = nullptr;
    int64_t m_nId = 0;
};

class FakeLibrary final : public vqBrowserLibraryApp, public vqtest::FakeBrowserControl {
public:
    vqBrowserLibraryView* CreateView() override { return new FakeView(*this); }
    void SetProfileFolder(const char* path) override { m_profile = path ? path : ""; }
    void SetPageTextFunction(vqPageTextFunction function) override { m_function = function; }
    void Step() override { ++m_steps; }
    void Shutdown() override {}

    int64_t LastBrowserId() override { return m_lastId; }
    // The subscript inserts an empty Page for an id that was never created, so such an id reads as
    // no url, not visible and not closed instead of failing.
    std::string Url(int64_t id) override { return m_pages[id].url; }
    bool Visible(int64_t id) override { return m_pages[id].visible; }
    bool Closed(int64_t id) override { return m_pages[id].closed; }
    std::vector<std::string> PageCalls(int64_t id) override { return m_pages[id].calls; }
    std::string ProfileFolder() override { return m_profile; }
    int Steps() override { return m_steps; }
    // Calls the client from a second thread but joins it before returning, so every text has been
    // delivered by then and the captured references stay valid. A client function that waited for
    // the calling thread would hang here.
    void PostFromThread(int64_t id, const std::string& origin, const std::vector<std::string>& texts) override {
        vqPageTextFunction function = m_function;
        std::thread poster([&] {
            for (const std::string& text : texts)
                function(id, origin.c_str(), text.c_str());
        });
        poster.join();
    }
    // Plays one navigation. Type 4 asks first, and only the answer 1 leads to types 5 and 10; with
    // another answer the page keeps its old url and state. The url is pasted into the JSON
    // unescaped, so it must hold no quote or backslash.
    int32_t Navigate(int64_t id, const std::string& url) override {
        const int32_t answer = m_function(id, nullptr, (R"({"type":4,"url":")" + url + R"("})").c_str());
        if (answer == 1) {
            // The record changes before type 5 goes out, so a client that calls a page function
            // from inside that message already finds the page committed.
            m_pages[id].url = url;
            m_pages[id].committed = true;
            m_function(id, nullptr, (R"({"type":5,"url":")" + url + R"("})").c_str());
            m_function(id, nullptr, R"({"type":10})");
        }
        return answer;
    }
    int32_t AskPermission(int64_t id, const std::string& kinds, int requestId) override {
        return m_function(id, nullptr,
                          (R"({"type":6,"callback":")" + std::to_string(requestId) + R"(","method":")" + kinds +
                           R"(","url":")" + m_pages[id].url + R"("})")
                              .c_str());
    }
    std::vector<std::string> PermissionAnswers(int64_t id) override { return m_pages[id].permissionAnswers; }
    void Notify(int64_t id, int code) override {
        // Closing leaves a null view, and an unknown id yields one too, so a late notification is
        // dropped.
        if (FakeView* view = m_views[id])
            view->Listener()->OnNotify(code);
    }

    void Created(int64_t id, FakeView* view, const std::string& url, bool active) {
        m_lastId = id;
        m_views[id] = view;
        // Replaces the whole record, so an id used again starts with no calls or answers. It also
        // starts uncommitted, and page calls fail until Navigate succeeds.
        m_pages[id] = Page{url, active, false, false, {}, {}};
    }
    void Closing(int64_t id) {
        m_views[id] = nullptr;
        m_pages[id].closed = true;
    }
    Page& page(int64_t id) { return m_pages[id]; }

private:
    vqPageTextFunction m_function = nullptr;
    std::string m_profile;
    int m_steps = 0;
    int64_t m_lastId = 0;
    std::map<int64_t, FakeView*> m_views;
    std::map<int64_t, Page> m_pages;
};

FakeLibrary& library() {
    // One object serves both GetApp and FakeBrowserControl, so what a test scripts through the one
    // acts on the views made through the other.
    static FakeLibrary fake;
    return fake;
}

bool FakeView::Create(const vqBrowserWindowSpec& spec) {
    if (!m_pListener)
        return false;
    m_nId = m_pListener->GetBrowserId();
    m_library.Created(m_nId, this, spec.url, spec.active);
    return true;
}

// As the real library: a page that has not committed a document yet has no function to call.
bool FakeView::CallPageFunction(const char* name, const char* text) {
    Page& page = m_library.page(m_nId);
    if (!page.committed)
        return false;
    // Name and text are joined by one space: "show" with "{}" is kept as "show {}".
    page.calls.push_back(std::string(name) + " " + text);
    return true;
}

void FakeView::SetVisible(bool visible) {
    m_library.page(m_nId).visible = visible;
}

void FakeView::AnswerPermission(int requestId, bool allow) {
    // Request 7 allowed is kept as "7 allowed", with the id that AskPermission sent out.
    m_library.page(m_nId).permissionAnswers.push_back(std::to_string(requestId) + (allow ? " allowed" : " refused"));
}

void FakeView::Close() {
    m_library.Closing(m_nId);
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int _GetVersion() {
    return 1;
}

extern "C" __attribute__((visibility("default"))) void* GetApp() {
    // FakeLibrary has two bases and a void pointer carries no type, so the cast fixes which base
    // the address belongs to. The receiver has to cast back to exactly vqBrowserLibraryApp.
    return static_cast<vqBrowserLibraryApp*>(&library());
}

extern "C" __attribute__((visibility("default"))) int SetupChildProcess(int, char**) {
    return -1;
}

extern "C" __attribute__((visibility("default"))) vqtest::FakeBrowserControl* FakeBrowserControl() {
    return &library();
}
