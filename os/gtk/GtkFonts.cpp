#include "os/gtk/GtkFonts.h"

#include <fontconfig/fontconfig.h>
#include <glib.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <algorithm>
#include <map>

namespace os {

PangoFontMap* GtkFontMapFor(const std::string& aliasFile) {
    static std::map<std::string, PangoFontMap*> maps;
    auto known = maps.find(aliasFile);
    if (known != maps.end())
        return known->second;
    PangoFontMap* map = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
    if (map && PANGO_IS_FC_FONT_MAP(map) && !aliasFile.empty()) {
        FcConfig* config = FcInitLoadConfigAndFonts();
        if (!FcConfigParseAndLoad(config, reinterpret_cast<const FcChar8*>(aliasFile.c_str()), FcTrue))
            g_warning("fonts: cannot load the font aliases %s", aliasFile.c_str());
        pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(map), config);
        FcConfigDestroy(config);
    }
    maps[aliasFile] = map;
    return map;
}

void GtkSetLayoutFont(PangoLayout* layout, const std::string& family, double pixels) {
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, family.c_str());
    pango_font_description_set_absolute_size(font, std::max(1.0, pixels) * PANGO_SCALE);
    pango_font_description_set_weight(font, PANGO_WEIGHT_THIN);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
}

}  // namespace os
