#pragma once

// The drawing settings that new whiteboard objects start from and that style commands change: those of
// the current teaching-tool menu, or the settings' defaults when no menu runs (the textbook's boards).
struct vqDrawStyle {
    bool broken = false;
    int lineColor = 0;
    bool filled = false;
    int fillColor = 0;
};

vqDrawStyle GetDrawStyle();
void SetDrawLineColor(int code);
// fillColor 0 keeps the stored fill colour.
void SetDrawFill(bool filled, int fillColor);
// The coordinate systems' grid switch ("scale"): on without a menu; a change is saved at once.
bool GetDrawScaleOption();
void SetDrawScaleOption(bool shown);
// The index of the default board theme ("theme"): 0 without a menu; a new default is saved at once.
int GetDefaultThemeIndex();
void SetDefaultThemeIndex(int index);
// Whether the whiteboard keeps its boards in "wbdata.json" across runs ("autosave"): off without a menu.
bool GetAutoSaveOption();
