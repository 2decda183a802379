#pragma once

#include "engine/core/CCGeometry.h"

#include <string>
#include <vector>

// What a teaching-tool link asks for ("special_item_uri"): values read with atoi, 0 when absent.
struct vqTeachToolLaunch {
    static constexpr const char* kStartTestSwitch = "--tt-start-test";

    int mode = 0;       // 2: only close the menu
    int startTest = 0;  // open the class test with the menu
    int toolId = 0;     // 1 to 3: one tool on its own; 0: the menu
    int fromLobby = 0;  // hand the tools to another process
    int classId = 0;

    // fromlobby counts only while this process runs no menu; the switch on the command line counts as
    // start_test.
    static vqTeachToolLaunch Read(const char* link, bool menuRunning,
                                  const std::vector<std::string>& arguments);

    // The window size a single tool wants on a work area of that height.
    static cocos2d::CCSize WantedToolSize(int toolId, float workAreaHeight);
    // Tool 1 only grows the window (in the parent program it wants exactly its size too); tools 2 and 3
    // want exactly their size.
    static bool NeedsResize(int toolId, const cocos2d::CCSize& current, const cocos2d::CCSize& wanted);
    // The class-IDE start of the hand-over, one argument each.
    static std::vector<std::string> HandOverArguments(bool startTest);
    // The class-tools start of one tool (1 statistics, 2 red flowers, 3 countdown) for the class, in a
    // process of its own beside the menu.
    static std::vector<std::string> ToolArguments(int toolId, int classId);
};
