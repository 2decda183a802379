#pragma once

#include <string>

// GTK inside the engine's frames: started on the UI thread when the clipboard or a file dialog first
// needs it, with the engine's window as the owner of its dialogs, then stepped by a timer of the
// director's scheduler. The timer (not only the frames input causes) keeps the clipboard answering
// other programs while the window is idle. UI thread only.
class vqGtkHost {
public:
    // True when GTK runs; false without a display (the callers then answer "not available").
    static bool Ensure();
    // The program's fontconfig aliases, which map the Windows font families its windows ask for to
    // installed fonts; empty when the program has none.
    static std::string FontAliasFile();
    // Any thread: the program is quitting, so an open file dialog or question ends as cancelled and none
    // opens any more; their own loops would hold the frames that carry the quit out.
    static void EndModalDialogs();
};
