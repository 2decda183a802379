#pragma once

#include "features/media/tools/vqWrappedText.h"
#include "os/ScreenRect.h"

#include <cstdint>
#include <string>

typedef struct _cairo cairo_t;
typedef struct _PangoContext PangoContext;
typedef struct _PangoLayout PangoLayout;

// Plain one-row texts of the tool windows through Pango over the program's font aliases (the Windows
// family names the tools ask for map to installed fonts). Invalid UTF-8 is drawn as replacement marks.
class vqToolText {
public:
    vqToolText(const std::string& family, int pixels);
    ~vqToolText();
    vqToolText(const vqToolText&) = delete;
    vqToolText& operator=(const vqToolText&) = delete;

    void SetPixels(int pixels);
    vqTextSize Measure(const std::string& text);
    // Multi-row text as it stands ("\n" breaks rows).
    void Draw(cairo_t* cr, int x, int y, const std::string& text, uint32_t rgb);
    // Wrapped to the box's width and centred in it both ways; only rows that fit whole are drawn.
    void DrawCentred(cairo_t* cr, const os::ScreenRect& box, const std::string& text, uint32_t rgb);

private:
    void SetText(const std::string& text);
    void Show(cairo_t* cr, int x, int y, uint32_t rgb);
    PangoContext* m_context = nullptr;
    PangoLayout* m_layout = nullptr;
    std::string m_family;
};
