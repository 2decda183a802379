/*
 * Shows a short text in a small window that fits itself to it. SetText and SetFontHeight only mark
 * the size as stale; it is measured when the tip is next placed or painted, whichever comes first.
 * One timer id tracks the pending auto-hide.
 */
#include "features/media/tools/CToolTipWindow.h"

#include "features/media/tools/vqScreenCopyGeometry.h"
#include "os/gtk/GtkLater.h"

#include <cairo.h>
#include <gdk/gdk.h>
#include <glib.h>

CToolTipWindow::CToolTipWindow() : m_painter("SimSun", 20) {}

CToolTipWindow::~CToolTipWindow() {
    // The timer callback uses this, so it must not outlive the tip.
    if (m_hideTimer)
        g_source_remove(m_hideTimer);
}

void CToolTipWindow::SetFontHeight(int pixels) {
    m_painter.SetPixels(pixels);
    m_measured = false;
}

void CToolTipWindow::SetText(const std::string& text, bool autoHide) {
    m_measured = m_measured && text == m_text;
    m_text = text;
    m_autoHide = autoHide;
    if (!Window())
        return;
    Window()->setVisible(true);
    Window()->redraw();
    // Every call cancels the old countdown, even with the same text, so the tip gets its full time
    // again, or stays up without auto-hide.
    if (m_hideTimer)
        g_source_remove(m_hideTimer);
    m_hideTimer = 0;
    if (autoHide) {
        m_hideTimer = os::GtkAddTicker(kAutoHideMs, Window()->alive(), [this] {
            // Removing its own source makes the timer fire once, and the zeroed id keeps later
            // code from removing it again.
            g_source_remove(m_hideTimer);
            m_hideTimer = 0;
            if (Window())
                Window()->setVisible(false);
        });
    }
}

void CToolTipWindow::Measure() {
    const vqTextSize size = m_painter.Measure(m_text);
    // Leaves 5 pixels on each side of the text, which is drawn at (5, 5): 60 x 14 becomes 70 x 24.
    m_width = size.width + 10;
    m_height = size.height + 10;
    m_measured = true;
    if (Window())
        Window()->moveResize(m_x, m_y, m_width, m_height);
    if (m_parent)
        m_parent->Post(vqToolMessage::kLayout, reinterpret_cast<intptr_t>(this));
}

void CToolTipWindow::MoveNearCursor() {
    int x = 0, y = 0;
    GdkDisplay* display = gdk_display_get_default();
    if (!Window() || !display || !os::GtkToolWindow::pointer(&x, &y))
        return;
    GdkMonitor* monitor = gdk_display_get_monitor_at_point(display, x, y);
    if (!monitor)
        return;
    GdkRectangle area;
    gdk_monitor_get_geometry(monitor, &area);
    // The placement depends on the size, so a stale one is renewed first.
    if (!m_measured)
        Measure();
    // The limits are the monitor's right and bottom edges in desktop coordinates: one at x 1920
    // and 1280 wide ends at 3200.
    const vqScreenCopyGeometry::Point place = vqScreenCopyGeometry::TipNearCursor(
        {x, y}, m_width, m_height, area.x + area.width, area.y + area.height);
    m_x = place.x;
    m_y = place.y;
    Window()->moveResize(m_x, m_y, m_width, m_height);
    Window()->setVisible(true);
}

intptr_t CToolTipWindow::WindowProc(int message, intptr_t wParam, intptr_t) {
    if (message != vqToolMessage::kPaint)
        return 0;
    if (!m_measured)
        Measure();
    cairo_t* cr = reinterpret_cast<cairo_t*>(wParam);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0.4, 0.4, 0.4);
    cairo_set_line_width(cr, 1);
    // The half pixel puts the 1-pixel line exactly on the outermost pixels.
    cairo_rectangle(cr, 0.5, 0.5, m_width - 1, m_height - 1);
    cairo_stroke(cr);
    m_painter.Draw(cr, 5, 5, m_text, m_textColour);
    return 0;
}
