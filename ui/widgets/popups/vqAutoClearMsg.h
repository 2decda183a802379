#pragma once

class CMsgBox;

// A short notice that clears itself: inside the client window when it is shown, not minimised and not
// covered by a web view (the box is returned), otherwise in the desktop's notice window (null is
// returned). A null message shows nothing.
CMsgBox* ShowAutoClearMsg(const char* message);
