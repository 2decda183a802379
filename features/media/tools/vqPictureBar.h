#pragma once

#include "features/media/tools/vqToolBar.h"
#include "features/media/tools/vqToolPicture.h"
#include "features/media/tools/vqToolText.h"

#include <string>
#include <vector>

typedef struct _cairo cairo_t;

// A tool bar with the sprite sheets its items show: the screen copy's drawing bars and the tool bar
// windows paint it the same way, over a background stretched across the bar.
class vqPictureBar {
public:
    vqPictureBar();

    vqToolBar bar;

    // The sheet's index; -1 (nothing added) for a picture that is missing, broken or of another size.
    int AddPicture(const std::string& path, int columns, int rows, int width, int height);
    // The bar with its top left at (x, y); the background covers width x height.
    void Paint(cairo_t* cr, const vqToolPicture& background, int x, int y, int width, int height);
    // A press on the font-size list steps it to its next text; false for a press elsewhere.
    bool PressCombo(int x, int y);

private:
    std::vector<vqToolPicture> m_pictures;
    vqToolText m_comboText;
};
