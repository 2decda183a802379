#pragma once

#include "engine/core/CCObject.h"

#include <string>
#include <vector>

// The single entry of the teaching tools: opens one classroom tool, the floating teaching-tool menu,
// only closes that menu, hands a class test to a menu of another process of the program, or starts the
// program again in the class-IDE mode for the tools. One lives for the run as the holder of the launch
// state and the quit listener; it is no screen, as a screen that never enters would keep touches off.
class CTeachTool : public cocos2d::CCObject {
public:
    static constexpr int kAppId = 1171;

    static CTeachTool* create();

    // Reads "special_item_uri"; true when it opened something or closed the menu here.
    static bool Launch();
    // The program's own arguments (tests set them; empty means the process's own).
    static void SetArguments(std::vector<std::string> arguments);
    // Deletes the menu this launcher made (the end of the run, tests).
    static void CloseMenu();
    // At the next frame (the menu may be the caller): closes the menu and brings the program's window
    // back with its home page, for tools that ran inside the signed-in client.
    static void LeaveToClient();

    bool IsStartTest() const { return m_bStartTest; }

private:
    void OnQuitEvent(int id, void* p1, void* p2, void* userData);
    void OnLeave(float dt);

    bool m_bStartTest = false;
};

// Starts the program's own executable with the arguments (each its own element, never through a shell);
// true when the new process started.
bool RestartWithLaunchOptions(const std::vector<std::string>& arguments);
