/*
 * Draws the boxes of a window and finds the one a click belongs to. An element paints fill,
 * border, picture, its own callback and text in that order, each over the last, within the box its
 * layout gives. The widget paints its children first to last and searches them in reverse, so the
 * topmost one gets the mouse.
 */
#include "features/media/tools/CWindowBase.h"

#include "features/media/tools/vqToolText.h"
#include "os/gtk/GtkShapes.h"

#include <cairo.h>

namespace {

void SetArgb(cairo_t* cr, uint32_t argb) {
    cairo_set_source_rgba(cr, ((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0,
                          (argb & 0xFF) / 255.0, (argb >> 24) / 255.0);
}

}  // namespace

void CWindowBase::Paint(cairo_t* cr, vqToolText& textPainter) {
    const os::ScreenRect frame = layout.GetBoxRect();
    // An empty box also skips the picture load and onPaint.
    if (frame.isEmpty())
        return;
    if ((fill >> 24) != 0) {
        os::GtkRoundedPath(cr, frame.left, frame.top, frame.width(), frame.height(), radius);
        SetArgb(cr, fill);
        cairo_fill(cr);
    }
    if (borderWidth > 0 && (borderColour >> 24) != 0) {
        // A stroke is centred on its path, so the path moves in by half the width: a border of 2
        // on a box from 0 to 100 runs along 1 and 99 and stays inside.
        const double inset = borderWidth / 2.0;
        os::GtkRoundedPath(cr, frame.left + inset, frame.top + inset, frame.width() - borderWidth,
                           frame.height() - borderWidth, radius);
        SetArgb(cr, borderColour);
        cairo_set_line_width(cr, borderWidth);
        cairo_stroke(cr);
    }
    if (picture != m_loadedPath) {
        // Noted before loading, so a picture that fails is not tried again on each paint. Only the
        // path is compared: pictureIsFile and the size must be set before the paint that sees a
        // new path.
        m_loadedPath = picture;
        ++pictureLoads;
        if (picture.empty())
            m_loaded.Clear();
        else if (pictureIsFile)
            m_loaded.LoadFileScaled(picture, pictureWidth, pictureHeight);
        else
            m_loaded.LoadAny(picture);
    }
    if (m_loaded.Loaded()) {
        const int width = pictureWidth > 0 ? pictureWidth : m_loaded.Width();
        const int height = pictureHeight > 0 ? pictureHeight : m_loaded.Height();
        const int x = pictureLeft >= 0 ? frame.left + pictureLeft : frame.left + (frame.width() - width) / 2;
        m_loaded.Stretch(cr, {x, frame.top + (frame.height() - height) / 2, x + width,
                              frame.top + (frame.height() - height) / 2 + height});
    }
    if (onPaint)
        onPaint(cr, frame);
    if (!text.empty()) {
        // The painter is shared between elements, so each sets its own size before drawing.
        textPainter.SetPixels(fontSize);
        textPainter.DrawCentred(cr, layout.GetContentRect(), text, textColour & 0xFFFFFF);
    }
}

void CWindowWidget::Paint(cairo_t* cr, vqToolText& text) {
    for (const std::shared_ptr<CWindowBase>& child : children) {
        if (child->visible)
            child->Paint(cr, text);
    }
}

CWindowBase* CWindowWidget::HitTest(int x, int y) {
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        CWindowBase& child = **it;
        const os::ScreenRect frame = child.layout.GetBoxRect();
        // An element without onClick still takes the hit and covers those beneath it.
        if (child.visible && x >= frame.left && x < frame.right && y >= frame.top && y < frame.bottom)
            return &child;
    }
    return nullptr;
}

bool CWindowWidget::MouseDown(int x, int y) {
    if (y < captionHeight) {
        // Forgets any earlier press, so the release after a caption drag clicks nothing.
        m_pressed = nullptr;
        return false;
    }
    m_pressed = HitTest(x, y);
    return true;
}

void CWindowWidget::MouseUp(int x, int y) {
    CWindowBase* pressed = m_pressed;
    m_pressed = nullptr;
    // The click runs last: it may close the window and take the elements with it.
    if (pressed && HitTest(x, y) == pressed && pressed->onClick)
        pressed->onClick(*pressed, x, y);
}
