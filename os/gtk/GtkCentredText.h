#pragma once

#include <string>

typedef struct _GtkWidget GtkWidget;
typedef struct _PangoContext PangoContext;
typedef struct _PangoLayout PangoLayout;
typedef struct _cairo cairo_t;

namespace os {

// The text of a window of its own: a Pango layout in the program's fonts, drawn centred on the window
// over a black background. UI thread only.
class GtkCentredText {
public:
    GtkCentredText() = default;
    ~GtkCentredText();
    GtkCentredText(const GtkCentredText&) = delete;
    GtkCentredText& operator=(const GtkCentredText&) = delete;

    // The family at that pixel height, through the fontconfig alias file (empty: the system's fonts); false
    // when pango has no fonts.
    bool make(const std::string& aliasFile, const std::string& family, double pixels);
    PangoLayout* layout() const { return m_layout; }
    // Paints the widget black and the text centred on it in that colour (0 to 1 each).
    void draw(GtkWidget* widget, cairo_t* cr, double red, double green, double blue);

private:
    PangoContext* m_context = nullptr;
    PangoLayout* m_layout = nullptr;
};

struct GtkScreenArea {
    int x = 0, y = 0, width = 0, height = 0;
};
// The primary screen (the first monitor when none is primary); empty without a display.
GtkScreenArea GtkPrimaryScreen();

}  // namespace os
