/*
 * Reads a link and the command line into a launch record, sizes the window for a single tool and
 * builds the arguments for starting further processes. It keeps no state. HandOverArguments writes
 * the switch that Read looks for, which is how a wanted class test reaches the new process.
 */
#include "features/teachtool/launcher/vqTeachToolLaunch.h"

#include "base/vqEdition.h"
#include "runtime/CURI.h"

#include <algorithm>

namespace {

constexpr float kTool1Width = 770;
constexpr float kTool1Height = 460;
constexpr float kTool2Width = 720;
constexpr float kTool2Height = 960;
// 770 / 960 as the single-precision constant the peers use.
constexpr float kTool2Ratio = 0.8020833f;

}  // namespace

vqTeachToolLaunch vqTeachToolLaunch::Read(const char* link, bool menuRunning,
                                          const std::vector<std::string>& arguments) {
    // A null link is read as an empty one, so each value falls back to 0.
    CURI uri(link ? link : "");
    vqTeachToolLaunch launch;
    launch.mode = uri.GetParamInt("mode", 0);
    launch.startTest = uri.GetParamInt("start_test", 0);
    launch.toolId = uri.GetParamInt("tool_id", 0);
    launch.classId = uri.GetParamInt("class_id", 0);
    launch.fromLobby = menuRunning ? 0 : uri.GetParamInt("fromlobby", 0);
    // The search is for a substring, so the switch also counts inside a longer argument. It can
    // only turn the test on, never cancel the link's start_test.
    bool switchGiven = std::any_of(arguments.begin(), arguments.end(), [](const std::string& argument) {
        return argument.find(kStartTestSwitch) != std::string::npos;
    });
    if (switchGiven)
        launch.startTest = 1;
    return launch;
}

// Tool 1 gets a square on a low work area: height 400 gives 400 x 400. For the other ids a height
// of 800 gives 641 x 800, as 641.67 is cut, not rounded.
cocos2d::CCSize vqTeachToolLaunch::WantedToolSize(int toolId, float workAreaHeight) {
    int height = static_cast<int>(workAreaHeight);
    if (toolId == 1) {
        if (workAreaHeight < kTool1Height)
            return cocos2d::CCSize(height, height);
        return cocos2d::CCSize(kTool1Width, kTool1Height);
    }
    if (workAreaHeight < kTool2Height) {
        float width = static_cast<float>(height) * kTool2Ratio;
        return cocos2d::CCSize(static_cast<int>(width), height);
    }
    return cocos2d::CCSize(kTool2Width, kTool2Height);
}

bool vqTeachToolLaunch::NeedsResize(int toolId, const cocos2d::CCSize& current,
                                    const cocos2d::CCSize& wanted) {
    // The parent program fits tool 1's window to its size, larger windows included.
    if (toolId == 1 && !vqEdition::IsParent())
        return current.width < wanted.width || current.height < wanted.height;
    return current.width != wanted.width || current.height != wanted.height;
}

// The whole link is one element, and its tool_id and class_id are names that Read looks up.
std::vector<std::string> vqTeachToolLaunch::ToolArguments(int toolId, int classId) {
    return {"/nosingle",
            "launchtype=4&param=vqshell://vqapp?appid=1171&tool_id=" + std::to_string(toolId) +
                "&class_id=" + std::to_string(classId),
            "--enable-content-menu"};
}

std::vector<std::string> vqTeachToolLaunch::HandOverArguments(bool startTest) {
    // Its own instance: the single-instance hand-over would send it straight back here.
    std::vector<std::string> arguments{"/nosingle", "launchtype=5&landscape=90"};
    if (startTest)
        arguments.emplace_back(kStartTestSwitch);
    return arguments;
}
