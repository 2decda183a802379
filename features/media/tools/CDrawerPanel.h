#pragma once

#include "features/media/tools/DrawerShape.h"
#include "features/media/tools/vqScreenCopyGeometry.h"
#include "features/media/tools/vqToolText.h"

#include <memory>
#include <optional>
#include <vector>

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

// The selected part of the screen copy: moved and resized over the frozen screen until a drawing tool
// is chosen, then drawn on with shapes and text boxes. A region of the copy's overlay window, which
// feeds it the mouse and the keys in overlay coordinates.
class CDrawerPanel {
public:
    using Point = vqScreenCopyGeometry::Point;

    CDrawerPanel(const os::ScreenRect& rect, const os::ScreenRect& bounds, float aspectRatio);

    const os::ScreenRect& Rect() const { return m_rect; }
    bool Contains(int x, int y) const;
    bool DrawingMode() const { return m_drawingMode; }
    bool Typing() const;
    const std::vector<DrawerShape>& Shapes() const { return m_shapes; }

    // Drawing mode stays on while any shape exists.
    void SetDrawingMode(bool on);
    void SetCurrentTool(int tool) { m_currentTool = tool; }
    void CommitShape();
    // Drops the shape in progress, else the last shape.
    void Undo();
    // Esc while typing drops the box; false when there was nothing to drop.
    bool DropShapeInProgress();
    // The shape in progress takes the current settings.
    void ApplySettings(int penWidth, int fontHeight, uint32_t colour);

    // Positioning (moves and resizes) outside drawing mode, shapes in it. Overlay coordinates.
    void BeginShape(int x, int y, int penWidth, int fontHeight, uint32_t colour);
    void ExtendShape(int x, int y);
    void EndShape(int x, int y);
    void Type(const std::string& utf8);
    void Backspace();

    // The frozen screen under the panel, bright, with the shapes and the frame; the shape in progress
    // (with its caret) unless final.
    void Paint(cairo_t* cr, cairo_surface_t* screenshot, bool blink);
    // The committed shapes alone, in panel coordinates, onto a picture of the panel.
    void ReplayShapes(cairo_t* cr);

private:
    void DrawShape(cairo_t* cr, DrawerShape& shape, bool final, bool blink);
    void DrawText(cairo_t* cr, DrawerShape& shape, bool final, bool blink);

    os::ScreenRect m_rect;
    os::ScreenRect m_bounds;
    float m_aspectRatio = 0;
    std::vector<DrawerShape> m_shapes;
    std::optional<DrawerShape> m_inProgress;
    bool m_drawingMode = false;
    int m_currentTool = -1;
    // Positioning: the zone pressed, where and the rectangle then; nothing while the button is up.
    std::optional<vqScreenCopyGeometry::Zone> m_zone;
    Point m_pressPoint;
    os::ScreenRect m_pressRect;
    bool m_drawing = false;
    vqToolText m_text;
};
