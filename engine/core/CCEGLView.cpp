/*
 * Keeps the shared window view and turns window events into calls on the director, the text input
 * dispatcher, the application and the handlers the program installs. A key takes one of two paths,
 * depending on whether a text field is attached: editing input for the field, or the back key and
 * key notices. Wheel moves and notices share one handler, which tells them apart by its first
 * argument. On a resize the frame size is stored before the application is told, so its callback
 * already sees the new one.
 */
#include "engine/core/CCEGLView.h"

#include "engine/core/CCApplication.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCIMEDispatcher.h"
#include "engine/core/CCKeypadDispatcher.h"

#include <cstring>

namespace cocos2d {

namespace {
// Owns the shared view. It is null before the first request and after a purge; the next request
// then makes a new headless view.
std::unique_ptr<CCEGLView> g_sharedView;
}

CCEGLView::CCEGLView() {
    setFrameSize(1280, 720);
}

// The comparison matters when one view replaces another: if the director already draws into the
// new view, destroying the old one leaves that alone.
CCEGLView::~CCEGLView() {
    // The director must not keep drawing into a view that is gone.
    if (CCDirector::hasSharedDirector() && CCDirector::sharedDirector()->getOpenGLView() == this) {
        CCDirector::sharedDirector()->setOpenGLView(nullptr);
    }
}

CCEGLView* CCEGLView::sharedOpenGLView() {
    if (!g_sharedView)
        g_sharedView = std::make_unique<CCEGLView>();
    return g_sharedView.get();
}

void CCEGLView::setSharedOpenGLView(std::unique_ptr<CCEGLView> view) {
    // The pointer takes the new view before the old one is deleted, so code run by the old view's
    // destructor already gets the new view from sharedOpenGLView().
    g_sharedView = std::move(view);
}

void CCEGLView::purgeSharedOpenGLView() {
    g_sharedView.reset();
}

bool CCEGLView::createWindow(CloseConfirm closeConfirm, int, int, int) {
    m_closeConfirm = std::move(closeConfirm);
    return true;
}

void CCEGLView::setWindowTitle(const char* title) {
    m_title = title ? title : "";
}

void CCEGLView::resizeWindow(int width, int height, bool) {
    // Goes the program's way, so the application gets OnWindowResizedByProgram and not
    // OnSurfaceSizeChanged.
    if (width > 0 && height > 0)
        handleProgramResize(width, height);
}

void CCEGLView::showTrayBalloon(const char* title, const char* text, int, int) {
    CCLog("tray notice: %s: %s", title ? title : "", text ? text : "");
}

void CCEGLView::setShellTip(const char* text) {
    m_shellTip = text ? text : "";
    CCLogDetail("shell tip: %s", m_shellTip.c_str());
}

void CCEGLView::onInputEvent() {
    if (m_inputHook)
        m_inputHook();
}

bool CCEGLView::handleKeyBack() {
    // The hook runs before the text field check, so a key that is not delivered still counts as
    // input.
    onInputEvent();
    if (CCIMEDispatcher::sharedDispatcher()->hasDelegateAttached())
        return false;
    CCDirector::sharedDirector()->getKeypadDispatcher()->dispatchKeypadMSG(kTypeBackClicked);
    return true;
}

void CCEGLView::handleTextInput(const char* utf8) {
    if (!utf8)
        return;
    onInputEvent();
    // The length is in bytes, not characters: a two-byte UTF-8 letter is passed with length 2.
    CCIMEDispatcher::sharedDispatcher()->dispatchInsertText(utf8, static_cast<int>(std::strlen(utf8)));
}

void CCEGLView::handleComposition(const char* utf8) {
    onInputEvent();
    // Null counts as an empty composition and is still dispatched, whereas handleTextInput drops
    // it.
    const char* text = utf8 ? utf8 : "";
    CCIMEDispatcher::sharedDispatcher()->dispatchSetCompositionText(text,
                                                                    static_cast<int>(std::strlen(text)));
}

void CCEGLView::handleDeleteBackward() {
    onInputEvent();
    CCIMEDispatcher::sharedDispatcher()->dispatchDeleteBackward();
}

void CCEGLView::handleEditCode(int code) {
    // The code must fit the single byte after the marker: 300 is rejected here, where the cast
    // below would turn it into 44.
    if (code <= 0 || code > 0xFF)
        return;
    onInputEvent();
    // There is no terminator, so the receiver has to go by the length of 2. Delete, code 46,
    // arrives as the bytes 0x04 0x2E.
    const char text[2] = {0x04, static_cast<char>(code)};
    CCIMEDispatcher::sharedDispatcher()->dispatchInsertText(text, 2);
}

namespace {

// Editing codes of the text field's key protocol (sent after a 0x04 byte) and the key codes of the
// page and arrow keys in key notices.
struct KeyCodes {
    CCEGLView::Key key;
    int editCode;    // 0: not an editing code
    int noticeCode;  // 0: no notice without a text field
};

// PageUp and PageDown have no editing code, so an attached text field leaves them untaken. Enter,
// Tab, Backspace, DeleteToStart and Escape are missing because handleKey deals with them before it
// looks here.
constexpr KeyCodes kKeyCodes[] = {
    {CCEGLView::Key::ContextMenu, 1, 0}, {CCEGLView::Key::SelectAll, 1, 0}, {CCEGLView::Key::Bold, 2, 0},
    {CCEGLView::Key::Copy, 3, 0},        {CCEGLView::Key::Paste, 22, 0},    {CCEGLView::Key::Cut, 24, 0},
    {CCEGLView::Key::PageUp, 0, 33},     {CCEGLView::Key::PageDown, 0, 34}, {CCEGLView::Key::End, 35, 35},
    {CCEGLView::Key::Home, 36, 36},      {CCEGLView::Key::Left, 37, 37},    {CCEGLView::Key::Up, 38, 38},
    {CCEGLView::Key::Right, 39, 39},     {CCEGLView::Key::Down, 40, 40},    {CCEGLView::Key::Insert, 45, 0},
    {CCEGLView::Key::Delete, 46, 0},
};

const KeyCodes* codesOf(CCEGLView::Key key) {
    for (const KeyCodes& codes : kKeyCodes) {
        if (codes.key == key)
            return &codes;
    }
    return nullptr;
}

}  // namespace

bool CCEGLView::handleKey(Key key) {
    if (!CCIMEDispatcher::sharedDispatcher()->hasDelegateAttached()) {
        if (key == Key::Escape)
            return handleKeyBack();
        // Escape has returned by now; handleKeyBack runs the hook itself, so it fires once per key
        // on either path.
        onInputEvent();
        const KeyCodes* codes = codesOf(key);
        // PageUp reaches the handler as (-2, 256, 33, 0). A key without a notice code, such as
        // Insert, returns false without a call.
        return codes && codes->noticeCode && handleNotice(kKeyNotice, codes->noticeCode);
    }
    switch (key) {
        // With a text field attached, Escape is reported as not taken, and not even the input hook
        // runs.
        case Key::Escape:
            return false;
        case Key::Enter:
            handleTextInput("\n");
            return true;
        case Key::Tab:
            handleTextInput("\t");
            return true;
        case Key::Backspace:
            handleDeleteBackward();
            return true;
        case Key::DeleteToStart:
            handleTextInput("\x7f");
            return true;
        default:
            break;
    }
    const KeyCodes* codes = codesOf(key);
    if (!codes || !codes->editCode)
        return false;
    handleEditCode(codes->editCode);
    return true;
}

bool CCEGLView::handleWheel(int delta, int x, int y) {
    onInputEvent();
    // Without a handler the wheel counts as not consumed, though the input hook has run.
    return m_wheelHandler && m_wheelHandler(m_nModifiers, delta, x, y);
}

void CCEGLView::handleHover(int x, int y) {
    if (!m_hoverHandler || m_fScaleX <= 0 || m_fScaleY <= 0)
        return;
    // Undoes the viewport offset and scale: with origin 100 and scale 2, window x 300 becomes 100.
    // The check above keeps a zero scale out of the division.
    const CCPoint viewPoint((static_cast<float>(x) - m_obViewPortRect.origin.x) / m_fScaleX,
                            (static_cast<float>(y) - m_obViewPortRect.origin.y) / m_fScaleY);
    m_hoverHandler(CCDirector::sharedDirector()->convertToGL(viewPoint));
}

bool CCEGLView::handleNotice(int kind, int keyCode) {
    // Only key notices carry the key-down number; a hot key has delta 0. The key code travels in
    // the handler's x. The input hook is left to the caller, as in handleKey.
    int delta = kind == kKeyNotice ? kKeyDownMessage : 0;
    return m_wheelHandler && m_wheelHandler(kind, delta, keyCode, 0);
}

void CCEGLView::handleResize(int width, int height) {
    if (width <= 0 || height <= 0)
        return;
    setFrameSize(static_cast<float>(width), static_cast<float>(height));
    if (CCApplication* app = CCApplication::sharedApplication())
        app->OnSurfaceSizeChanged(width, height);
}

void CCEGLView::handleProgramResize(int width, int height) {
    if (width <= 0 || height <= 0)
        return;
    setFrameSize(static_cast<float>(width), static_cast<float>(height));
    if (CCApplication* app = CCApplication::sharedApplication())
        app->OnWindowResizedByProgram(width, height);
}

void CCEGLView::handleMinimized(bool minimized) {
    // Stored first, so isWindowMinimized() is already right inside the application's callbacks,
    // and it is kept up to date even when there is no application.
    m_bMinimized = minimized;
    CCApplication* app = CCApplication::sharedApplication();
    if (!app)
        return;
    if (minimized) {
        app->applicationDidEnterBackground();
    } else {
        app->applicationWillEnterForeground();
    }
}

void CCEGLView::waitForInput(double seconds) {
    CCDirector::sharedDirector()->crossThreadQueue().waitForTask(seconds);
}

bool CCEGLView::handleCloseRequest() {
    // Without a confirmation callback the window may close.
    return !m_closeConfirm || m_closeConfirm();
}

}  // namespace cocos2d
