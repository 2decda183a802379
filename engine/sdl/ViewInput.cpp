/*
 * Passes window events on to the engine view and keeps nothing but the reference to it. The four
 * touch phases share one helper that packs a point into the arrays the protocol handlers take. The
 * other events forward directly, except that a wheel turn first stores its modifiers in the view
 * and a resize is dropped when the size is unchanged.
 */
#include "engine/sdl/ViewInput.h"

#include "engine/core/CCEGLView.h"

namespace engine::sdl {

namespace {

using TouchEntry = void (cocos2d::CCEGLViewProtocol::*)(int, int[], float[], float[]);

void sendTouch(cocos2d::CCEGLView& view, TouchEntry entry, int x, int y)
{
    // One pointer is reported, so the id is 0 in all four phases and a handler can match an end to
    // its begin.
    int ids[1] = {0};
    float xs[1] = {static_cast<float>(x)};
    float ys[1] = {static_cast<float>(y)};
    (view.*entry)(1, ids, xs, ys);
}

}  // namespace

void ViewInput::touchBegan(int x, int y) { sendTouch(m_view, &cocos2d::CCEGLViewProtocol::handleTouchesBegin, x, y); }

void ViewInput::touchMoved(int x, int y) { sendTouch(m_view, &cocos2d::CCEGLViewProtocol::handleTouchesMove, x, y); }

void ViewInput::touchEnded(int x, int y) { sendTouch(m_view, &cocos2d::CCEGLViewProtocol::handleTouchesEnd, x, y); }

void ViewInput::touchCancelled(int x, int y)
{
    sendTouch(m_view, &cocos2d::CCEGLViewProtocol::handleTouchesCancel, x, y);
}

void ViewInput::hover(int x, int y) {
    m_view.handleHover(x, y);
}

bool ViewInput::key(cocos2d::CCEGLView::Key key) { return m_view.handleKey(key); }

void ViewInput::textInput(const std::string& utf8) { m_view.handleTextInput(utf8.c_str()); }

void ViewInput::composition(const std::string& utf8) { m_view.handleComposition(utf8.c_str()); }

void ViewInput::wheel(int modifiers, int delta, int x, int y)
{
    // The wheel handler reads the modifiers the view holds.
    m_view.setKeyModifiers(modifiers);
    m_view.handleWheel(delta, x, y);
}

void ViewInput::resized(int width, int height)
{
    // A size the view already has (set by the program itself) is not news.
    const cocos2d::CCSize& now = m_view.getFrameSize();
    // The held size is cut to whole numbers first: 800.5 matches a reported 800. A change in one
    // side alone still goes through.
    if (static_cast<int>(now.width) == width && static_cast<int>(now.height) == height) return;
    m_view.handleResize(width, height);
}

void ViewInput::minimized(bool minimized) { m_view.handleMinimized(minimized); }

bool ViewInput::closeRequested() { return m_view.handleCloseRequest(); }

}  // namespace engine::sdl
