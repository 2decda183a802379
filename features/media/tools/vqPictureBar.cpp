/*
 * Keeps each sheet's loaded pixels in m_pictures and its cell grid in bar, so one index serves
 * both lists and sheets have to be added through AddPicture. Paint walks the bar's items and draws
 * each from its sheet, while PressCombo changes the list text that the next Paint shows.
 */
#include "features/media/tools/vqPictureBar.h"

#include <cairo.h>

vqPictureBar::vqPictureBar() : m_comboText("SimSun", 12) {}

int vqPictureBar::AddPicture(const std::string& path, int columns, int rows, int width, int height) {
    vqToolPicture picture;
    if (!picture.Load(path, width, height))
        return -1;
    m_pictures.push_back(std::move(picture));
    return bar.AddImage({path, columns, rows, width, height});
}

void vqPictureBar::Paint(cairo_t* cr, const vqToolPicture& background, int x, int y, int width, int height) {
    background.Stretch(cr, {x, y, x + width, y + height});
    for (const vqToolBar::Item& item : bar.Items()) {
        if (item.kind == vqToolBar::kComboBox) {
            cairo_set_source_rgb(cr, 1, 1, 1);
            // The half-pixel offsets centre the 1-pixel border on whole pixels: an item 100 wide
            // gets its border from 2.5 to 97.5.
            cairo_rectangle(cr, x + item.rect.left + 2.5, y + item.rect.top + 3.5, item.rect.width() - 5,
                            item.rect.height() - 7);
            // Preserving the path lets the stroke below outline the same rectangle.
            cairo_fill_preserve(cr);
            cairo_set_source_rgb(cr, 0.6, 0.6, 0.6);
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
            if (const std::string* text = bar.ComboText())
                m_comboText.Draw(cr, x + item.rect.left + 8, y + item.rect.top + 5, *text + " \u25BE",
                                 0x333333);
            continue;
        }
        if (item.image >= 0 && item.image < static_cast<int>(m_pictures.size()))
            m_pictures[static_cast<size_t>(item.image)].DrawCell(cr, bar.Cell(item), x + item.rect.left,
                                                                 y + item.rect.top);
    }
}

bool vqPictureBar::PressCombo(int x, int y) {
    // x and y count from the bar's own corner, without the offset Paint adds.
    const vqToolBar::Item* item = bar.HitTest(x, y);
    if (!item || item->kind != vqToolBar::kComboBox)
        return false;
    bar.StepCombo();
    return true;
}
