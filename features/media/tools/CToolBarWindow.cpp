/*
 * Feeds window messages to a picture bar and passes the bar's commands on to a list of listeners.
 * A press records where the pointer and the window were, moves with the button held may turn it
 * into a drag, and the release ends either one. Tips go through one static slot shared by all
 * bars. Handlers may close the window during a command, so code that runs after one checks
 * Window() first.
 */
#include "features/media/tools/CToolBarWindow.h"

#include "features/media/tools/CToolTipWindow.h"

#include <cairo.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

using namespace vqToolMessage;

namespace {

struct SharedTip {
    std::unique_ptr<CToolTipWindow> tip;
    // The bar that created the tip and gets its layout messages; shownBy is the bar whose text it
    // showed last, which can be another one.
    const CToolBarWindow* parent = nullptr;
    const CToolBarWindow* shownBy = nullptr;
};

SharedTip& Shared() {
    static SharedTip shared;
    return shared;
}

}  // namespace

CToolBarWindow::~CToolBarWindow() {
    // The tip holds a plain pointer to this bar and posts to it, so it has to go first.
    if (Shared().parent == this)
        HideToolBarToolTip();
}

void CToolBarWindow::Destroy() {
    if (Shared().parent == this)
        HideToolBarToolTip();
    vqToolWindow::Destroy();
}

bool CToolBarWindow::Create(int width, int height, vqToolWindow* parent) {
    m_parent = parent;
    if (parent)
        m_listeners.insert(m_listeners.begin(), parent);
    m_background.Load("screen/back.png", 2, 26);
    m_width = width;
    m_height = height;
    m_items.bar.onCommand = [this](int id) { OnCommand(id); };
    m_items.bar.onTip = [this](const std::string* tip) {
        if (tip)
            ShowToolTip(*tip);
        else
            HideToolBarToolTip();
    };
    return vqToolWindow::Create(0, 0, 0, width, height, nullptr, m_layered ? kLayered : 0);
}

void CToolBarWindow::MoveTo(int x, int y) {
    m_x = x;
    m_y = y;
    if (Window())
        Window()->moveResize(m_x, m_y, m_width, m_height);
}

os::ScreenRect CToolBarWindow::ScreenRect() const {
    return {m_x, m_y, m_x + m_width, m_y + m_height};
}

int CToolBarWindow::AddImage(const std::string& path, int columns, int width, int height, int rows) {
    return m_items.AddPicture(path, columns, rows, width, height);
}

void CToolBarWindow::AddComboBox() {
    const int height = std::min(m_height, 26);
    // Read before the box is added, since adding it would move the extent. In a bar 40 high the
    // box is 26 high and runs from 7 to 33.
    const int x = m_items.bar.Extent().right;
    m_items.bar.AddComboBox({}, 50, height);
    // Centred in the bar's height, as the list box's own height is smaller than the bar's.
    m_items.bar.FindItem(vqToolBar::kComboId)->rect = {x, (m_height - height) / 2, x + 50,
                                                       (m_height - height) / 2 + height};
}

void CToolBarWindow::Redraw() {
    if (Window())
        Window()->redraw();
}

// A handler must not call AddListener on this bar: growing the vector would invalidate the running
// loop.
void CToolBarWindow::Notify(int message, intptr_t wParam, intptr_t lParam) {
    // A listener may destroy the bar's window, never the bar: the list stays.
    for (vqToolWindow* listener : m_listeners)
        listener->Send(message, wParam, lParam);
}

void CToolBarWindow::OnCommand(int id) {
    Notify(kCommand, reinterpret_cast<intptr_t>(this), id);
}

void CToolBarWindow::ShowToolTip(const std::string& text) {
    SharedTip& shared = Shared();
    // The same text from the same bar changes nothing, so hovering neither moves the tip nor
    // restarts its countdown, and a tip that has timed out stays hidden until it is dropped or the
    // text changes.
    if (shared.tip && shared.tip->Window() && shared.shownBy == this && shared.tip->Text() == text)
        return;
    if (!shared.tip) {
        auto tip = std::make_unique<CToolTipWindow>();
        // On failure the shared slot stays empty and the next hover tries again.
        if (!tip->Create(0, 0, 0, 100, 10, nullptr, 0))
            return;
        tip->SetFontHeight(14);
        tip->SetParent(this);
        shared.tip = std::move(tip);
        shared.parent = this;
    }
    shared.shownBy = this;
    shared.tip->SetText(text, true);
    shared.tip->MoveNearCursor();
}

void CToolBarWindow::HideToolBarToolTip() {
    SharedTip& shared = Shared();
    shared.tip.reset();
    shared.parent = nullptr;
    shared.shownBy = nullptr;
}

const CToolTipWindow* CToolBarWindow::SharedToolTip() {
    return Shared().tip.get();
}

void CToolBarWindow::Paint(cairo_t* cr) {
    if (m_layered) {
        // Wipes the surface to full transparency so that old pixels do not show through the
        // pictures; the restore brings back the normal operator for the drawing that follows.
        cairo_save(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    m_items.Paint(cr, m_background, 0, 0, m_width, m_height);
}

void CToolBarWindow::Press(int x, int y) {
    m_originX = m_x;
    m_originY = m_y;
    // Taken in screen coordinates, because window coordinates would shift as the bar moves under
    // the pointer.
    os::GtkToolWindow::pointer(&m_pressX, &m_pressY);
    m_buttonDown = true;
    m_moving = false;
    if (!m_items.PressCombo(x, y))
        m_items.bar.MouseDown(x, y);
}

void CToolBarWindow::Drag() {
    if (!m_movable || !m_buttonDown)
        return;
    int x = 0, y = 0;
    if (!os::GtkToolWindow::pointer(&x, &y))
        return;
    const int dx = x - m_pressX, dy = y - m_pressY;
    // A shift of 3 pixels is still a click, 4 starts the drag. Once started it goes on even if the
    // pointer comes back within the threshold.
    if (!m_moving && std::max(std::abs(dx), std::abs(dy)) > kMoveThreshold) {
        m_moving = true;
        m_items.bar.SetDragged();
        m_items.bar.ResetStates(false);
        HideToolBarToolTip();
    }
    // Measured from the press, not from the last move, so no error builds up.
    if (m_moving)
        MoveTo(m_originX + dx, m_originY + dy);
}

void CToolBarWindow::Release(int x, int y) {
    m_buttonDown = false;
    // Kept in a local because the state is cleared before the command can run.
    const bool moved = m_moving;
    m_moving = false;
    // The command may destroy the window: nothing of it is touched after that.
    m_items.bar.MouseUp(x, y);
    if (!Window())
        return;
    if (moved) {
        if (m_parent)
            m_parent->Post(kLayout, reinterpret_cast<intptr_t>(this));
        Notify(kMoved, 0, 0);
    }
    Redraw();
}

intptr_t CToolBarWindow::WindowProc(int message, intptr_t wParam, intptr_t lParam) {
    const int x = X(lParam), y = Y(lParam);
    switch (message) {
        case kPaint:
            Paint(reinterpret_cast<cairo_t*>(wParam));
            return 0;
        case kMouseMove:
            if (wParam)
                Drag();
            m_items.bar.MouseMove(x, y);
            break;
        case kLeftDown:
        // A double click counts as a press, so quick clicks on a button are not lost.
        case kLeftDouble:
            Press(x, y);
            break;
        case kLeftUp:
            Release(x, y);
            // Release does its own redraw once it knows that the window still exists.
            return 0;
        case kMouseLeave:
            m_items.bar.MouseLeave();
            break;
        default:
            return 0;
    }
    Redraw();
    return 0;
}
