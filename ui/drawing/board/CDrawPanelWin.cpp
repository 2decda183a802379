/*
 * Keeps the freehand panel's picture in a cairo image surface and shows it in a layered GTK
 * window. The base class calls EnsureCanvas first, then stamps or erases between a begin and an
 * end, and the end presents the result. Touch gathers the changed area, which Present passes to
 * the window unless the whole picture is due. Engine coordinates run upwards, so each drawing
 * method turns y into rows counted from the top. The pen is held as a tinted surface of its own,
 * independent of the canvas.
 */
#include "ui/drawing/board/CDrawPanelWin.h"

#include "engine/core/CCImage.h"
#include "engine/core/CCSprite.h"
#include "os/gtk/GtkLayeredWindow.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace {

// Black at alpha 1 of 255: erased pixels look transparent and still take clicks.
constexpr double kErasedAlpha = 1 / 255.0;

}  // namespace

CDrawPanelWin* CDrawPanelWin::create() {
    auto* panel = new CDrawPanelWin();
    panel->autorelease();
    return panel;
}

CDrawPanelWin::~CDrawPanelWin() {
    ReleaseCanvas();
    if (m_pPen)
        cairo_surface_destroy(m_pPen);
}

// The panel takes the window's size. Null just detaches, after which Present does nothing.
bool CDrawPanelWin::AttachWindow(os::GtkLayeredWindow* window) {
    m_pWindow = window;
    if (window)
        SetSize(cocos2d::CCSize(static_cast<float>(window->width()), static_cast<float>(window->height())));
    return true;
}

CDrawPanelBase* CDrawPanelWin::CreateSame() {
    return create();
}

const uint8_t* CDrawPanelWin::Pixels() const {
    if (!m_pCanvas)
        return nullptr;
    // Cairo may hold back drawing; the flush brings the pixels up to date before they are read.
    // The pointer is good until the canvas is released.
    cairo_surface_flush(m_pCanvas);
    return cairo_image_surface_get_data(m_pCanvas);
}

int CDrawPanelWin::Stride() const {
    return m_pCanvas ? cairo_image_surface_get_stride(m_pCanvas) : 0;
}

void CDrawPanelWin::ReleaseCanvas() {
    // The next canvas starts empty, so the window needs the whole picture and not just an area of
    // it.
    m_bWholeDirty = true;
    if (m_pGraphics)
        cairo_destroy(m_pGraphics);
    if (m_pCanvas)
        cairo_surface_destroy(m_pCanvas);
    m_pGraphics = nullptr;
    m_pCanvas = nullptr;
}

bool CDrawPanelWin::EnsureCanvas() {
    if (!m_pCanvas) {
        const int width = static_cast<int>(std::ceil(m_size.width)), height = static_cast<int>(std::ceil(m_size.height));
        if (width <= 0 || height <= 0 || width > 16384 || height > 16384)
            return false;
        m_pCanvas = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
        // Cairo reports failure through a surface in an error state, not through null, so the
        // status has to be asked and the surface released.
        if (cairo_surface_status(m_pCanvas) != CAIRO_STATUS_SUCCESS) {
            ReleaseCanvas();
            return false;
        }
    }
    if (!m_pGraphics) {
        m_pGraphics = cairo_create(m_pCanvas);
        cairo_set_antialias(m_pGraphics, CAIRO_ANTIALIAS_NONE);
        // SOURCE replaces pixels instead of blending, so the fill sets exactly the erased alpha.
        // Stamps need OVER, which is restored right after.
        cairo_set_operator(m_pGraphics, CAIRO_OPERATOR_SOURCE);
        EraseRect(0, 0, m_size.width, m_size.height);
        cairo_set_operator(m_pGraphics, CAIRO_OPERATOR_OVER);
    }
    TintPen();
    return true;
}

void CDrawPanelWin::TintPen() {
    if (!m_pPen) {
        cocos2d::CCImage image;
        // If the image does not load, m_pPen stays null: stamps draw nothing and the next call
        // tries again.
        if (!image.initWithImageFile(CDrawPainter::kPenImage) || !image.getData())
            return;
        m_pPen = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.getWidth(), image.getHeight());
        // The alphas are kept apart because every tint rewrites the surface's pixels. The image is
        // read as four bytes a pixel with alpha last.
        m_penAlpha.resize(static_cast<size_t>(image.getWidth()) * image.getHeight());
        for (size_t i = 0; i < m_penAlpha.size(); ++i)
            m_penAlpha[i] = image.getData()[i * 4 + 3];
    }
    const cocos2d::ccColor3B colour = m_pPainter ? m_pPainter->m_colour : cocos2d::ccColor3B{};
    if (m_bPenTinted && colour == m_penColour)
        return;
    // Every pixel takes the colour and keeps its own alpha (premultiplied, as cairo keeps them).
    cairo_surface_flush(m_pPen);
    unsigned char* data = cairo_image_surface_get_data(m_pPen);
    const int width = cairo_image_surface_get_width(m_pPen), stride = cairo_image_surface_get_stride(m_pPen);
    for (size_t i = 0; i < m_penAlpha.size(); ++i) {
        const uint32_t a = m_penAlpha[i];
        // Rows are found by the stride, which can be longer than width * 4. At alpha 128 a red of
        // 100 is stored as 50.
        auto* pixel = reinterpret_cast<uint32_t*>(data + (i / width) * stride + (i % width) * 4);
        *pixel = a << 24 | (colour.r * a / 255) << 16 | (colour.g * a / 255) << 8 | colour.b * a / 255;
    }
    cairo_surface_mark_dirty(m_pPen);
    // The sized copies were made from the old tint and must be made anew.
    m_penSizes.Clear();
    m_penColour = colour;
    m_bPenTinted = true;
    ++m_nTints;
}

void CDrawPanelWin::Touch(double x, double y, double width, double height) {
    // Rounded outwards to whole pixels: x 10.4 with width 5 covers 10 to 16.
    const int left = static_cast<int>(std::floor(x)), top = static_cast<int>(std::floor(y));
    const int right = static_cast<int>(std::ceil(x + width)),
              bottom = static_cast<int>(std::ceil(y + height));
    // An empty area is replaced, not joined; a union with the cleared area at 0, 0 would stretch
    // every update to the top left corner.
    if (m_dirtyRight <= m_dirtyLeft || m_dirtyBottom <= m_dirtyTop) {
        m_dirtyLeft = left;
        m_dirtyTop = top;
        m_dirtyRight = right;
        m_dirtyBottom = bottom;
        return;
    }
    m_dirtyLeft = std::min(m_dirtyLeft, left);
    m_dirtyTop = std::min(m_dirtyTop, top);
    m_dirtyRight = std::max(m_dirtyRight, right);
    m_dirtyBottom = std::max(m_dirtyBottom, bottom);
}

void CDrawPanelWin::Present() {
    // EnsureCanvas makes an empty canvas where there is none, so after Clear the window is given
    // the erased picture.
    if (m_bPresentingSuppressed || !m_pWindow || !EnsureCanvas())
        return;
    cairo_surface_flush(m_pCanvas);
    const uint8_t* pixels = cairo_image_surface_get_data(m_pCanvas);
    const int width = cairo_image_surface_get_width(m_pCanvas),
              height = cairo_image_surface_get_height(m_pCanvas);
    const int stride = cairo_image_surface_get_stride(m_pCanvas);
    if (m_bWholeDirty)
        m_pWindow->update(pixels, width, height, stride);
    else if (m_dirtyRight > m_dirtyLeft && m_dirtyBottom > m_dirtyTop)
        m_pWindow->updateArea(pixels, width, height, stride,
                              os::GtkLayeredWindow::Area{m_dirtyLeft, m_dirtyTop, m_dirtyRight - m_dirtyLeft,
                                                         m_dirtyBottom - m_dirtyTop});
    m_bWholeDirty = false;
    m_dirtyLeft = m_dirtyTop = m_dirtyRight = m_dirtyBottom = 0;
}

void CDrawPanelWin::Clear() {
    CDrawPanelBase::Clear();
    m_bWholeDirty = true;
    Present();
}

void CDrawPanelWin::Redraw() {
    m_bWholeDirty = true;
    // Each replayed stroke ends in a Present of its own; held back, they give way to a single one
    // with the finished picture.
    m_bPresentingSuppressed = true;
    CDrawPanelBase::Redraw();
    m_bPresentingSuppressed = false;
    Present();
}

void CDrawPanelWin::BeginStamps() {
    TintPen();
}

void CDrawPanelWin::EndStamps() {
    Present();
}

void CDrawPanelWin::StampSprite(cocos2d::CCSprite* sprite, const cocos2d::CCPoint& point) {
    if (!m_pPen || !m_pGraphics)
        return;
    // Only the scale is taken from the sprite; the pixels come from the tinted pen. In a panel 600
    // high, a stamp 10 high at y 100 starts at row 495.
    cairo_surface_t* sized = m_penSizes.At(m_pPen, sprite->getScale());
    if (!sized)
        return;
    const int width = cairo_image_surface_get_width(sized), height = cairo_image_surface_get_height(sized);
    // Engine y runs up; the picture's rows run down from the top. Whole pixels keep the copy unfiltered.
    const double left = std::round(point.x - width / 2.0), top = std::round(m_size.height - point.y - height / 2.0);
    Touch(left, top, width, height);
    cairo_set_operator(m_pGraphics, CAIRO_OPERATOR_OVER);
    cairo_set_source_surface(m_pGraphics, sized, left, top);
    cairo_paint(m_pGraphics);
}

void CDrawPanelWin::BeginErase() {
    // With OVER the nearly clear colour would leave the strokes visible. EndErase must follow, or
    // later stamps would replace pixels instead of blending.
    cairo_set_operator(m_pGraphics, CAIRO_OPERATOR_SOURCE);
}

void CDrawPanelWin::EndErase() {
    cairo_set_operator(m_pGraphics, CAIRO_OPERATOR_OVER);
    Present();
}

void CDrawPanelWin::FillErased(double x, double y, double width, double height) {
    Touch(x, y, width, height);
    cairo_set_source_rgba(m_pGraphics, 0, 0, 0, kErasedAlpha);
    cairo_rectangle(m_pGraphics, x, y, width, height);
    cairo_fill(m_pGraphics);
}

void CDrawPanelWin::EraseRect(float x, float y, float width, float height) {
    // The given y is the lower edge: in a panel 600 high, a rectangle at y 100 with height 50
    // starts at row 450.
    FillErased(x, m_size.height - y - height, width, height);
}

void CDrawPanelWin::ClearRect(float x1, float y1, float x2, float y2) {
    if (!EnsureCanvas())
        return;
    cairo_set_operator(m_pGraphics, CAIRO_OPERATOR_SOURCE);
    // The greater y is the upper edge on screen, so it gives the first row whichever corner comes
    // first.
    FillErased(std::min(x1, x2), m_size.height - std::max(y1, y2), std::fabs(x1 - x2), std::fabs(y1 - y2));
    EndErase();
}
