#pragma once

// The program-wide screen-turn code: 0 normally; the full-screen live video screen sets 1 (turned by 90
// degrees) while it is shown, and 0 when it leaves. 2 and 3 turn by 180 and 270 degrees. Message boxes
// turn themselves by it. UI thread only.
extern int screenTurnCode;
