/*
 * Reads and changes the drawing settings held by the current teaching-tool menu, which is looked
 * up anew on each call, so nothing is cached here. Without a menu the getters return fixed
 * defaults and the setters do nothing. Each setter marks the settings as changed after writing
 * them; the grid switch and the default theme are also saved right away, while line colour and
 * fill are not.
 */
#include "features/teachtool/board/objects/vqDrawObjectSettings.h"

#include "features/teachtool/menu/CTeachToolMenu.h"
#include "features/teachtool/settings/CTTDrawInfo.h"

vqDrawStyle GetDrawStyle() {
    vqDrawStyle style;
    if (CTeachToolMenu* menu = CTeachToolMenu::GetCurrent()) {
        const CTTDrawInfo& info = menu->GetDrawInfo();
        style.broken = info.m_bBroken;
        style.lineColor = info.m_nLineColour;
        style.filled = info.m_bFill;
        style.fillColor = info.m_nFillColour;
    }
    // Without a menu this is the struct as initialised: unbroken, unfilled, both colours 0.
    return style;
}

void SetDrawLineColor(int code) {
    if (CTeachToolMenu* menu = CTeachToolMenu::GetCurrent()) {
        menu->GetDrawInfo().m_nLineColour = code;
        menu->GetDrawInfo().SetChanged();
    }
}

void SetDrawFill(bool filled, int fillColor) {
    if (CTeachToolMenu* menu = CTeachToolMenu::GetCurrent()) {
        CTTDrawInfo& info = menu->GetDrawInfo();
        info.m_bFill = filled;
        // SetDrawFill(false, 0) switches the fill off yet keeps its colour for the next time it is
        // switched on.
        if (fillColor != 0) {
            info.m_nFillColour = fillColor;
        }
        info.SetChanged();
    }
}

bool GetDrawScaleOption() {
    CTeachToolMenu* menu = CTeachToolMenu::GetCurrent();
    return menu ? menu->GetDrawInfo().m_bScale : true;
}

void SetDrawScaleOption(bool shown) {
    if (CTeachToolMenu* menu = CTeachToolMenu::GetCurrent()) {
        menu->GetDrawInfo().m_bScale = shown;
        menu->GetDrawInfo().SetChanged();
        menu->GetDrawInfo().Save(false);
    }
}

int GetDefaultThemeIndex() {
    CTeachToolMenu* menu = CTeachToolMenu::GetCurrent();
    return menu ? menu->GetDrawInfo().m_nTheme : 0;
}

void SetDefaultThemeIndex(int index) {
    if (CTeachToolMenu* menu = CTeachToolMenu::GetCurrent()) {
        menu->GetDrawInfo().m_nTheme = index;
        menu->GetDrawInfo().SetChanged();
        menu->GetDrawInfo().Save(true);
    }
}

bool GetAutoSaveOption() {
    CTeachToolMenu* menu = CTeachToolMenu::GetCurrent();
    return menu && menu->GetDrawInfo().m_bAutoSave;
}
