#pragma once

#include "engine/core/CCObject.h"
#include "ui/drawing/board/CDrawPanelBase.h"
#include "ui/drawing/board/CDrawPenSizes.h"

#include <cstdint>
#include <vector>

namespace os {
class GtkLayeredWindow;
}
typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

// The drawing panel of the desktop drawing tool: it draws into a 32-bit picture (cairo's ARGB32, rows from
// the top) and shows it in a layered desktop window, sending the window only the rectangle a stroke changed.
// Erased pixels keep an alpha of 1, so with a compositor the window still takes the mouse everywhere.
class CDrawPanelWin : public cocos2d::CCObject, public CDrawPanelBase {
public:
    static CDrawPanelWin* create();
    ~CDrawPanelWin() override;

    // The panel takes the window's size; it does not own the window, whose owner keeps it while the panel
    // lives. Null shows nothing.
    virtual bool AttachWindow(os::GtkLayeredWindow* window);
    CDrawPanelBase* CreateSame() override;
    void ClearRect(float x1, float y1, float x2, float y2) override;
    void Clear() override;
    void Redraw() override;

    // The picture as it stands: premultiplied BGRA words, rows from the top; null before the first stroke.
    const uint8_t* Pixels() const;
    int Stride() const;
    // How often the pen bitmap was coloured.
    int TintCount() const { return m_nTints; }

protected:
    void ReleaseCanvas() override;
    bool EnsureCanvas() override;
    void BeginStamps() override;
    void EndStamps() override;
    void StampSprite(cocos2d::CCSprite* sprite, const cocos2d::CCPoint& point) override;
    void BeginErase() override;
    void EndErase() override;
    void EraseRect(float x, float y, float width, float height) override;

private:
    void Present();
    void TintPen();
    void FillErased(double x, double y, double width, double height);
    // Grows the rectangle of picture pixels changed since the window last showed the picture.
    void Touch(double x, double y, double width, double height);

    os::GtkLayeredWindow* m_pWindow = nullptr;
    cairo_surface_t* m_pCanvas = nullptr;
    cairo_t* m_pGraphics = nullptr;
    cairo_surface_t* m_pPen = nullptr;
    std::vector<uint8_t> m_penAlpha;  // the pen image's alpha, which tinting keeps
    CDrawPenSizes m_penSizes;
    bool m_bPenTinted = false;
    cocos2d::ccColor3B m_penColour;
    int m_nTints = 0;
    bool m_bPresentingSuppressed = false;
    // Changed pixels since the last presentation (rows from the top); empty when nothing changed.
    int m_dirtyLeft = 0;
    int m_dirtyTop = 0;
    int m_dirtyRight = 0;
    int m_dirtyBottom = 0;
    bool m_bWholeDirty = true;
};
