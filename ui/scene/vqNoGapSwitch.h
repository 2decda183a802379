#pragma once

class CLCSwitchs;
class CListView;
class vqJson;

// The switch that lays an item out without the gap above it, shared by the picture, audio and video
// edit screens; the last choice is the next edit's start.

// One item "@lc_nogap" in the given state; a font size below 0.01 takes the 35-point font.
CLCSwitchs* CreateNoGapSwitch(bool on, float fontSize);
// A separator line and the switch, in grey text, appended to the list; the switch.
CLCSwitchs* AddNoGapSwitch(CListView* list, bool on, float fontSize);
// "nogap": 1 in the item's JSON only when the switch is on; the state (0 or 1) saved as "nogap" of the
// settings' "setting" section.
void SaveNoGapChoice(CLCSwitchs* noGap, vqJson* json);
