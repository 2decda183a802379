#pragma once

#include <string>

class CClassTestHome2;
class vqJson;

// The three class-test homes of the process: the main home (web app 1205) and the report and exam
// homes of the keypad quiz (web app 1289). Opening one closes all three first. UI thread.
class CClassTestHomes {
public:
    static bool Open(int mode, bool fromResourceCentre, const std::string& indexId = "");
    static bool OpenKeypadApp(int kind);
    static void CloseAll();
    // The main home, or null.
    static CClassTestHome2* Main();
    // Phone codes 16 to 19: an enter event brings the program forward and opens the main home first.
    static bool RouteTeachToolEvent(int cmd, vqJson& event);
};
