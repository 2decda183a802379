/*
 * Measures and draws text with one Pango layout that is reused for each call. Measure, Draw and
 * DrawCentred first put their text into the layout through SetText, and both drawing methods end
 * in Show. When no font map is available the layout stays null: drawing then does nothing and
 * Measure answers an estimate.
 */
#include "features/media/tools/vqToolText.h"

#include "os/gtk/GtkFonts.h"
#include "platform/win/vqGtkHost.h"

#include <pango/pangocairo.h>

vqToolText::vqToolText(const std::string& family, int pixels) : m_family(family) {
    if (PangoFontMap* map = os::GtkFontMapFor(vqGtkHost::FontAliasFile())) {
        m_context = pango_font_map_create_context(map);
        m_layout = pango_layout_new(m_context);
        SetPixels(pixels);
    }
}

vqToolText::~vqToolText() {
    if (m_layout)
        g_object_unref(m_layout);
    if (m_context)
        g_object_unref(m_context);
}

void vqToolText::SetPixels(int pixels) {
    if (m_layout)
        os::GtkSetLayoutFont(m_layout, m_family, pixels);
}

// Needs a layout; the callers check for one first.
void vqToolText::SetText(const std::string& text) {
    const char* end = nullptr;
    if (g_utf8_validate(text.c_str(), static_cast<gssize>(text.size()), &end)) {
        pango_layout_set_text(m_layout, text.c_str(), static_cast<int>(text.size()));
        return;
    }
    gchar* valid = g_utf8_make_valid(text.c_str(), static_cast<gssize>(text.size()));
    // The repaired copy ends in a zero byte, so -1 lets Pango find its length. Pango keeps its own
    // copy of the text, which is why this one can be freed at once.
    pango_layout_set_text(m_layout, valid, -1);
    g_free(valid);
}

vqTextSize vqToolText::Measure(const std::string& text) {
    // The estimate counts bytes, not characters: "abc" gives 24x16, and a two-byte letter counts
    // as 16 wide.
    if (!m_layout)
        return {static_cast<int>(text.size()) * 8, 16};
    SetText(text);
    PangoRectangle logical;
    pango_layout_get_pixel_extents(m_layout, nullptr, &logical);
    return {logical.width, logical.height};
}

void vqToolText::Draw(cairo_t* cr, int x, int y, const std::string& text, uint32_t rgb) {
    if (!m_layout)
        return;
    SetText(text);
    Show(cr, x, y, rgb);
}

void vqToolText::Show(cairo_t* cr, int x, int y, uint32_t rgb) {
    pango_cairo_update_context(cr, m_context);
    // The context has just been matched to this cairo target's resolution and transform; the
    // layout must be told, or it could go on using rows laid out for the earlier settings.
    pango_layout_context_changed(m_layout);
    // The colour is 0xRRGGBB: 0xFF8000 gives red 1.0, green about 0.5 and blue 0.
    cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
    cairo_move_to(cr, x, y);
    pango_cairo_show_layout(cr, m_layout);
}

void vqToolText::DrawCentred(cairo_t* cr, const os::ScreenRect& box, const std::string& text, uint32_t rgb) {
    if (!m_layout || box.isEmpty())
        return;
    SetText(text);
    pango_layout_set_width(m_layout, box.width() * PANGO_SCALE);
    pango_layout_set_wrap(m_layout, PANGO_WRAP_WORD_CHAR);
    pango_layout_set_alignment(m_layout, PANGO_ALIGN_CENTER);
    // The height of the rows that fit whole.
    int fitting = 0;
    PangoLayoutIter* rows = pango_layout_get_iter(m_layout);
    do {
        PangoRectangle row;
        pango_layout_iter_get_line_extents(rows, nullptr, &row);
        // Row extents are in Pango units from the top of the layout, so this is the running height
        // in pixels. In a box 50 high, rows of 20 end at 20, 40 and 60; the third stops the loop
        // with fitting at 40, and the text starts 5 below the box's top.
        const int bottom = PANGO_PIXELS(row.y + row.height);
        if (bottom > box.height())
            break;
        fitting = bottom;
    } while (pango_layout_iter_next_line(rows));
    pango_layout_iter_free(rows);
    if (fitting > 0) {
        const int top = box.top + (box.height() - fitting) / 2;
        cairo_save(cr);
        // Show draws the whole layout, so the clip is what keeps the rows that did not fit from
        // appearing. If not even the first row fits, nothing is drawn.
        cairo_rectangle(cr, box.left, top, box.width(), fitting);
        cairo_clip(cr);
        Show(cr, box.left, top, rgb);
        cairo_restore(cr);
    }
    // The layout is shared with Measure and Draw, which expect unwrapped, left-aligned rows.
    pango_layout_set_width(m_layout, -1);
    pango_layout_set_alignment(m_layout, PANGO_ALIGN_LEFT);
}
