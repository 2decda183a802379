#pragma once

#include <cstdint>

// What the client and the browser library (a shared library loaded at run time, entry points "_GetVersion",
// "GetApp" and "SetupChildProcess") call on each other. Both sides are built by this project with the same
// compiler; everything runs on the UI thread except the page-text function, which any thread may call.

// The library hands every text to this function: with a null origin its own notices (navigation questions,
// whose answer 1 allows and 0 cancels, committed pages, painted pages, and a page's wish for the camera,
// microphone or screen, answered 1 allow, 0 refuse or 2 later through AnswerPermission), else a page's
// message stamped with the address of the top document that sent it.
using vqPageTextFunction = int32_t (*)(int64_t browserId, const char* origin, const char* text);

// Where and how a browser's window stands. Rectangles are in screen pixels; the browser rectangle is
// inside the host window.
struct vqBrowserWindowSpec {
    const char* url;
    unsigned long parentWindow;  // the X11 id of the engine's window
    bool popup;
    bool resizable;
    bool fullScreen;
    bool active;
    int captionHeight;           // 0: no caption bar
    const char* title;           // null: the page's title is shown
    int appId;
    int x, y, width, height;     // the host window
    int left, top, right, bottom;  // the browser inside it
    // PNG files of the loading overlay: its spinner, and the picture shown above it (null: the name).
    const char* waitingPicture;
    const char* pageLoadingPicture;
    // The caption's back label, in the client's language (null: none).
    const char* backLabel;
};

// Told by the library about one browser.
class vqBrowserListener {
public:
    virtual int64_t GetBrowserId() = 0;
    virtual void OnLoadEnd() = 0;
    virtual void OnTitleChange(const char* title) = 0;
    // 1: the page asks to close; 2: the page may open one more top-level window; 3: the window came on
    // screen.
    virtual void OnNotify(int code) = 0;

protected:
    ~vqBrowserListener() = default;
};

class vqBrowserLibraryView {
public:
    virtual void SetListener(vqBrowserListener* listener) = 0;
    virtual bool Create(const vqBrowserWindowSpec& spec) = 0;
    // Calls a function of the page's top frame with one text argument.
    virtual bool CallPageFunction(const char* name, const char* text) = 0;
    virtual void SetVisible(bool visible) = 0;
    // The answer to a permission notice that was answered "later"; unknown ids are ignored.
    virtual void AnswerPermission(int requestId, bool allow) = 0;
    virtual void Close() = 0;
    virtual void Release() = 0;
    // The X11 id of the host window, which tool windows of the page stay above; 0 before it exists.
    virtual unsigned long HostWindow() = 0;

protected:
    ~vqBrowserLibraryView() = default;
};

class vqBrowserLibraryApp {
public:
    virtual vqBrowserLibraryView* CreateView() = 0;
    virtual void SetProfileFolder(const char* utf8Path) = 0;
    virtual void SetPageTextFunction(vqPageTextFunction function) = 0;
    // One non-blocking step of the library's work; embedded hosts follow the engine's window here.
    virtual void Step() = 0;
    virtual void Shutdown() = 0;

protected:
    ~vqBrowserLibraryApp() = default;
};
