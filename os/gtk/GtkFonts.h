#pragma once

#include <string>

typedef struct _PangoFontMap PangoFontMap;
typedef struct _PangoLayout PangoLayout;

namespace os {

// The font map for the program's fontconfig alias file (empty: the system's fonts), made once per file
// and kept for the whole run: making one loads every installed font's facts. Null when pango has none.
PangoFontMap* GtkFontMapFor(const std::string& aliasFile);

// Sets the layout's font: the family at that pixel height, thin as the program's texts are.
void GtkSetLayoutFont(PangoLayout* layout, const std::string& family, double pixels);

}  // namespace os
