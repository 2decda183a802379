/*
 * Handles mouse, typing and painting for the selected rectangle of a frozen screen. A press, its
 * motion and its release go through BeginShape, ExtendShape and EndShape, which move or resize the
 * rectangle outside drawing mode and build m_inProgress inside it. CommitShape passes a finished
 * shape on to m_shapes; a text box stays in progress after the release so that Type and Backspace
 * can fill it. Shape points count from the panel's top-left corner, while m_rect and the mouse
 * positions are in overlay coordinates.
 */
#include "features/media/tools/CDrawerPanel.h"

#include "features/media/tools/vqScreenCopyPainting.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace {

using namespace vqScreenCopyGeometry;

void SetColour(cairo_t* cr, uint32_t rgb) {
    cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
}

}  // namespace

CDrawerPanel::CDrawerPanel(const os::ScreenRect& rect, const os::ScreenRect& bounds, float aspectRatio)
    : m_rect(rect), m_bounds(bounds), m_aspectRatio(aspectRatio), m_text("SimSun", 14) {}

bool CDrawerPanel::Contains(int x, int y) const {
    return x >= m_rect.left && x < m_rect.right && y >= m_rect.top && y < m_rect.bottom;
}

bool CDrawerPanel::Typing() const {
    return m_inProgress && m_inProgress->kind == DrawerShape::kText && !m_drawing;
}

// Positioning needs the mode off, so a panel that holds shapes cannot be moved or resized under
// them.
void CDrawerPanel::SetDrawingMode(bool on) {
    m_drawingMode = on || !m_shapes.empty() || m_inProgress;
}

void CDrawerPanel::CommitShape() {
    if (!m_inProgress)
        return;
    DrawerShape shape = std::move(*m_inProgress);
    // Moving the value out leaves the optional engaged, so it is reset by hand, and before the
    // checks below, so a rejected shape is gone as well.
    m_inProgress.reset();
    m_drawing = false;
    if (shape.IsTooSmall() || (shape.kind == DrawerShape::kText && shape.text.empty()))
        return;
    m_shapes.push_back(std::move(shape));
}

void CDrawerPanel::Undo() {
    if (m_inProgress) {
        m_inProgress.reset();
        m_drawing = false;
    } else if (!m_shapes.empty()) {
        m_shapes.pop_back();
    }
    // With no tool chosen, undoing the last shape puts the panel back into positioning.
    SetDrawingMode(m_currentTool >= 0);
}

bool CDrawerPanel::DropShapeInProgress() {
    if (!m_inProgress)
        return false;
    m_inProgress.reset();
    m_drawing = false;
    return true;
}

void CDrawerPanel::ApplySettings(int penWidth, int fontHeight, uint32_t colour) {
    // With a text box open and another tool chosen, the box keeps its size and colour.
    if (!m_inProgress || m_inProgress->kind != m_currentTool)
        return;
    m_inProgress->size = m_currentTool == DrawerShape::kText ? fontHeight : penWidth;
    m_inProgress->colour = colour;
}

void CDrawerPanel::BeginShape(int x, int y, int penWidth, int fontHeight, uint32_t colour) {
    if (!m_drawingMode) {
        m_zone = PanelHitZone(x - m_rect.left, y - m_rect.top, m_rect.width(), m_rect.height());
        m_pressPoint = {x, y};
        m_pressRect = m_rect;
        return;
    }
    // The mode can be on without a tool while shapes remain; such a press does nothing.
    if (m_currentTool < 0)
        return;
    // A click while typing only finishes the box.
    if (m_inProgress && m_inProgress->kind == DrawerShape::kText) {
        CommitShape();
        return;
    }
    const Point at{x - m_rect.left, y - m_rect.top};
    DrawerShape shape;
    shape.kind = m_currentTool;
    shape.colour = colour;
    shape.size = m_currentTool == DrawerShape::kText ? fontHeight : penWidth;
    shape.points = {at, at};
    m_inProgress = std::move(shape);
    m_drawing = true;
}

void CDrawerPanel::ExtendShape(int x, int y) {
    if (m_zone) {
        const int dx = x - m_pressPoint.x, dy = y - m_pressPoint.y;
        // The offset applies to the rectangle as it was at the press, not to the last result, so
        // clamping does not add up over a drag. With left 100, right 200 and dx 150, left becomes
        // min(250, 180) = 180, which keeps a width of 20 going into ConstrainPanel.
        os::ScreenRect next = m_pressRect;
        const Zone zone = *m_zone;
        if (zone == kCaption) {
            next = {next.left + dx, next.top + dy, next.right + dx, next.bottom + dy};
        } else {
            if (zone == kLeft || zone == kTopLeft || zone == kBottomLeft)
                next.left = std::min(next.left + dx, next.right - 20);
            if (zone == kRight || zone == kTopRight || zone == kBottomRight)
                next.right = std::max(next.right + dx, next.left + 20);
            if (zone == kTop || zone == kTopLeft || zone == kTopRight)
                next.top = std::min(next.top + dy, next.bottom - 20);
            if (zone == kBottom || zone == kBottomLeft || zone == kBottomRight)
                next.bottom = std::max(next.bottom + dy, next.top + 20);
        }
        const Placement placed =
            ConstrainPanel({next.left, next.top, next.width(), next.height()}, zone, m_aspectRatio, m_bounds);
        m_rect = {placed.x, placed.y, placed.x + placed.cx, placed.y + placed.cy};
        return;
    }
    if (!m_drawing || !m_inProgress)
        return;
    const Point at{x - m_rect.left, y - m_rect.top};
    // A free line collects each point; the other kinds keep two, the press point and the latest
    // one.
    if (m_inProgress->kind == DrawerShape::kFreeLine)
        m_inProgress->points.push_back(at);
    else
        m_inProgress->points.back() = at;
}

void CDrawerPanel::EndShape(int x, int y) {
    if (m_zone) {
        // Motion may come compressed: the release point is where the panel ends up.
        ExtendShape(x, y);
        m_zone.reset();
        return;
    }
    if (!m_drawing || !m_inProgress)
        return;
    // Clearing this while a text box is still in progress is what makes Typing true.
    m_drawing = false;
    DrawerShape& shape = *m_inProgress;
    Point at{x - m_rect.left, y - m_rect.top};
    // A click with the text tool gets a default box. Its far corner is copied to the local point
    // so that the assignment below does not replace it with the release point.
    if (shape.IsTooSmall() && shape.kind == DrawerShape::kText) {
        shape.MakeDefaultTextBox(m_rect.width(), m_rect.height());
        at = shape.points.back();
    }
    if (shape.kind == DrawerShape::kFreeLine)
        shape.points.push_back(at);
    else
        shape.points.back() = at;
    if (shape.IsTooSmall())
        m_inProgress.reset();
    else if (shape.kind != DrawerShape::kText)
        CommitShape();
}

void CDrawerPanel::Type(const std::string& utf8) {
    if (Typing())
        m_inProgress->AppendText(utf8);
}

void CDrawerPanel::Backspace() {
    if (Typing())
        m_inProgress->Backspace();
}

void CDrawerPanel::DrawText(cairo_t* cr, DrawerShape& shape, bool final, bool blink) {
    const os::ScreenRect box = Normalised(shape.points.front(), shape.points.back());
    m_text.SetPixels(shape.size);
    const vqMeasureText measure = [this](const std::string& text) { return m_text.Measure(text); };
    const int width = m_rect.width(), height = m_rect.height();
    // The box grows with the text and is written back to the shape, so painting changes it. The
    // caret is measured whether or not it is showing, which keeps the box from jumping as it
    // blinks. With auto size, a panel 300 wide and a right edge at 120, text reaching 150 gives
    // 155 and text reaching 296 gives 297, the limit of width - 3.
    if (!final && !shape.text.empty()) {
        const os::ScreenRect room{box.left, box.top, shape.autoSize ? width - 3 : box.right, height - 3};
        const os::ScreenRect extent = vqWrapText(room, shape.text + "|", measure).extent;
        const int right =
            shape.autoSize ? std::min(width - 3, std::max(box.right, extent.right + 5)) : box.right;
        const int bottom = std::min(height - 3, std::max(box.bottom, extent.bottom));
        shape.points = {{box.left, box.top}, {right, bottom}};
    }
    const os::ScreenRect drawn = Normalised(shape.points.front(), shape.points.back());
    if (!final) {
        static const double kDashDot[] = {6, 3, 1, 3};
        cairo_save(cr);
        SetColour(cr, shape.colour);
        cairo_set_line_width(cr, 1);
        cairo_set_dash(cr, kDashDot, 4, 0);
        // The half pixel centres the 1-pixel line on whole pixels and keeps it crisp; the restore
        // keeps the dashes out of later strokes.
        cairo_rectangle(cr, drawn.left + 0.5, drawn.top + 0.5, drawn.width() - 1, drawn.height() - 1);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    const std::string text = !final && blink ? shape.text + "|" : shape.text;
    for (const vqWrappedRow& row : vqWrapText(drawn, text, measure).rows)
        m_text.Draw(cr, drawn.left, row.top, row.text, shape.colour);
}

void CDrawerPanel::DrawShape(cairo_t* cr, DrawerShape& shape, bool final, bool blink) {
    if (shape.kind == DrawerShape::kText) {
        DrawText(cr, shape, final, blink);
        return;
    }
    SetColour(cr, shape.colour);
    cairo_set_line_width(cr, shape.size);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    const os::ScreenRect box = Normalised(shape.points.front(), shape.points.back());
    if (shape.kind == DrawerShape::kRectangle) {
        cairo_rectangle(cr, box.left, box.top, box.width(), box.height());
    } else if (shape.kind == DrawerShape::kEllipse) {
        // A zero scale would put the cairo context into an error state and stop later drawing. The
        // scale holds only while the path is built: restoring before the stroke gives the pen an
        // even width all round.
        if (box.width() > 0 && box.height() > 0) {
            cairo_save(cr);
            cairo_translate(cr, box.left + box.width() / 2.0, box.top + box.height() / 2.0);
            cairo_scale(cr, box.width() / 2.0, box.height() / 2.0);
            cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
            cairo_restore(cr);
        }
    } else {
        cairo_move_to(cr, shape.points.front().x, shape.points.front().y);
        for (const Point& point : shape.points)
            cairo_line_to(cr, point.x, point.y);
    }
    cairo_stroke(cr);
    if (shape.kind == DrawerShape::kArrow) {
        const std::vector<Point> head = shape.ArrowHead();
        cairo_set_line_width(cr, 1);
        cairo_move_to(cr, head[0].x, head[0].y);
        cairo_line_to(cr, head[1].x, head[1].y);
        cairo_line_to(cr, head[2].x, head[2].y);
        cairo_close_path(cr);
        cairo_fill_preserve(cr);
        cairo_stroke(cr);
    }
}

void CDrawerPanel::ReplayShapes(cairo_t* cr) {
    for (DrawerShape& shape : m_shapes)
        DrawShape(cr, shape, true, false);
}

void CDrawerPanel::Paint(cairo_t* cr, cairo_surface_t* screenshot, bool blink) {
    vqScreenCopyPainting::Bright(cr, screenshot, m_rect);
    cairo_save(cr);
    // The clip is set in overlay coordinates, before the origin moves to the panel's corner, and
    // keeps shapes from spilling out. Both are undone before the frame, which takes the overlay
    // rectangle.
    cairo_rectangle(cr, m_rect.left, m_rect.top, m_rect.width(), m_rect.height());
    cairo_clip(cr);
    cairo_translate(cr, m_rect.left, m_rect.top);
    ReplayShapes(cr);
    if (m_inProgress && !m_inProgress->IsTooSmall())
        DrawShape(cr, *m_inProgress, false, blink);
    cairo_restore(cr);
    vqScreenCopyPainting::SelectionFrame(cr, m_rect);
}
