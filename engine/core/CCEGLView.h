#pragma once

#include "engine/core/CCEGLViewProtocol.h"

#include <functional>
#include <memory>
#include <string>

namespace cocos2d {

// The program's window. Without a window back end it is headless: it keeps a frame size, a DPI, the
// keyboard state and the hooks, and takes input injected by a back end or a test.
class CCEGLView : public CCEGLViewProtocol {
public:
    // Wheel modifier bits and one notch of wheel delta, as the program's wheel handler reads them.
    static constexpr int kModifierShift = 0x4;
    static constexpr int kModifierControl = 0x8;
    static constexpr int kWheelNotch = 120;
    // Modifier values that turn a wheel call into a notice instead.
    static constexpr int kHotKeyNotice = -1;
    static constexpr int kKeyNotice = -2;

    // Keys that are not text. With a text field attached they become its editing input; without one,
    // Escape is the back key and the page and arrow keys go to the program as key notices.
    enum class Key {
        Escape,
        Enter,
        Tab,
        Backspace,
        DeleteToStart,
        ContextMenu,
        SelectAll,
        Bold,
        Copy,
        Paste,
        Cut,
        PageUp,
        PageDown,
        End,
        Home,
        Left,
        Up,
        Right,
        Down,
        Insert,
        Delete,
    };
    // The key-down message number a key notice carries in its delta.
    static constexpr int kKeyDownMessage = 256;

    // (modifiers, delta, x, y in window pixels from the top left) -> consumed.
    using WheelHandler = std::function<bool(int modifiers, int delta, int x, int y)>;
    using InputHook = std::function<void()>;
    // The mouse moved with no button held, at a point in engine coordinates (y from the bottom).
    using HoverHandler = std::function<void(const CCPoint& point)>;
    // Asked before the window closes; false keeps it open.
    using CloseConfirm = std::function<bool()>;

    CCEGLView();
    ~CCEGLView() override;

    // Made headless (1280x720) on first use unless a back end installed its own.
    static CCEGLView* sharedOpenGLView();
    // Back ends and tests install their view; the previous one is destroyed.
    static void setSharedOpenGLView(std::unique_ptr<CCEGLView> view);
    static void purgeSharedOpenGLView();

    // Window. Headless, creation always succeeds and nothing is shown.
    virtual bool createWindow(CloseConfirm closeConfirm, int skinIndex, int scaleType, int flags);
    virtual void setWindowTitle(const char* title);
    const std::string& getWindowTitle() const { return m_title; }
    virtual void showWindow(bool show) { m_bShown = show; }
    bool isWindowShown() const { return m_bShown; }
    // Whether the window is minimised now, as the last handleMinimized said.
    bool isWindowMinimized() const { return m_bMinimized; }
    virtual void minimizeWindow() { m_bMinimizeAsked = true; }
    // Shows the window when hidden, restores it when minimised and raises it above the others.
    virtual void bringWindowToFront() { m_bShown = true; }
    // Whether minimizeWindow was called (headless there is nothing to minimise).
    bool wasMinimizeAsked() const { return m_bMinimizeAsked; }
    // The keyboard goes to the window again, away from a tool window or a native control that took it.
    virtual void takeKeyboardFocus() { ++m_nFocusTaken; }
    // How often the keyboard was asked back (headless nothing else happens).
    int keyboardFocusTaken() const { return m_nFocusTaken; }
    // Resizes the window's client area, kept within the work area (or filling it).
    virtual void resizeWindow(int width, int height, bool full);
    // Moves the window's top left to the screen point, kept so that the window stays inside the work area
    // of its display. Headless there is no window to move.
    virtual void moveWindow(int /*x*/, int /*y*/) {}
    // No tray on the desktops we run on: notices are logged.
    virtual void showTrayBalloon(const char* title, const char* text, int timeout, int flags);
    // The hint the shell shows over the window (UTF-8); kept for the back end.
    virtual void setShellTip(const char* text);
    const std::string& getShellTip() const { return m_shellTip; }
    // A 16:9-or-wider screen switch that the platform may set; off unless told.
    virtual bool isWideScreen() const { return m_bWideScreen; }
    void setWideScreen(bool wide) { m_bWideScreen = wide; }
    // Screen dots per inch; 0 or less when unknown.
    virtual float getDPI() const { return m_fDPI; }
    // The X11 id of the window on screen, so that dialogs of the system can stay above it; 0 without one.
    virtual unsigned long getNativeWindowId() const { return 0; }
    // Binds the window's drawing context to this thread again. Another toolkit stepped on the UI thread
    // (GTK, the web engine) may leave its own context bound, or none, and the engine would draw nowhere.
    virtual void restoreContext() {}
    void setDPI(float dpi) { m_fDPI = dpi; }
    // The size of the screen the window is on and of its work area (the screen less panels and docks),
    // in pixels. Headless both are the frame size.
    virtual CCSize getScreenSize() const { return getFrameSize(); }
    virtual CCSize getWorkAreaSize() const { return getFrameSize(); }
    // Where the input method shows its composition, in window pixels from the top left.
    virtual void setTextInputRect(int x, int y, int width, int height) {
        m_textInputRect = CCRect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                                 static_cast<float>(height));
    }
    const CCRect& getTextInputRect() const { return m_textInputRect; }
    // The Shift and Control keys as the wheel handler's modifier bits.
    virtual int getKeyModifiers() const { return m_nModifiers; }
    void setKeyModifiers(int modifiers) { m_nModifiers = modifiers; }

    // Blocks until input or a task posted to the director arrives, or `seconds` pass (infinity: no
    // limit). Headless there is no input: a task ends the wait.
    virtual void waitForInput(double seconds);

    // Hooks the program installs.
    void setWheelHandler(WheelHandler handler) { m_wheelHandler = std::move(handler); }
    void setInputHook(InputHook hook) { m_inputHook = std::move(hook); }
    // One screen listens at a time; an empty handler stops listening.
    void setHoverHandler(HoverHandler handler) { m_hoverHandler = std::move(handler); }
    // The platform's flag that a system dialog runs above the window (it outlives the view).
    void setModalDialogFlag(const bool* flag) { m_pModalDialogFlag = flag; }
    bool isModalDialogOpen() const { return m_pModalDialogFlag && *m_pModalDialogFlag; }
    // The back end's window (null headless): the owner of tool windows that stay above it.
    void* getNativeWindow() const { return m_pNativeWindow; }

    // Input, from the back end or a test.
    // True when something took the key.
    bool handleKey(Key key);
    // Escape: the back key for the screens unless a text field is attached. True when delivered.
    bool handleKeyBack();
    void handleTextInput(const char* utf8);
    void handleComposition(const char* utf8);
    void handleDeleteBackward();
    // An editing key for the attached text field: 0x04 followed by the code.
    void handleEditCode(int code);
    bool handleWheel(int delta, int x, int y);
    // The mouse moved without a button, in window pixels from the top left.
    void handleHover(int x, int y);
    // A hot key (kHotKeyNotice) or a key the screens may want (kKeyNotice, with the key-down message
    // as delta and the key code as x) through the wheel handler.
    bool handleNotice(int kind, int keyCode);
    // The window's client area changed: the view follows and the application hears of it.
    void handleResize(int width, int height);
    // The size the program gave the window, before the system reports it as a size change.
    void handleProgramResize(int width, int height);
    // The window was minimised or restored: the application goes to the background or comes back.
    void handleMinimized(bool minimized);
    // The user asked to close the window: true when the confirmation lets it close.
    bool handleCloseRequest();

protected:
    void onInputEvent() override;

    float m_fDPI = 96;
    int m_nModifiers = 0;
    bool m_bShown = false;
    bool m_bMinimizeAsked = false;
    int m_nFocusTaken = 0;
    bool m_bMinimized = false;
    bool m_bWideScreen = false;
    std::string m_title;
    std::string m_shellTip;
    WheelHandler m_wheelHandler;
    InputHook m_inputHook;
    HoverHandler m_hoverHandler;
    CloseConfirm m_closeConfirm;
    const bool* m_pModalDialogFlag = nullptr;
    void* m_pNativeWindow = nullptr;
    CCRect m_textInputRect;
};

}  // namespace cocos2d
