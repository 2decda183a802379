#include "features/teachtool/launcher/vqTeachToolLaunch.h"

#include "base/vqEdition.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(TeachToolLaunchLink, ReadsTheLinkAndTheCommandLine) {
    struct Case {
        const char* link;
        bool menuRunning;
        std::vector<std::string> arguments;
        int mode, startTest, toolId, fromLobby, classId;
    };
    const Case cases[] = {
        {nullptr, false, {}, 0, 0, 0, 0, 0},
        {"vqshell://teachtool?mode=2", false, {}, 2, 0, 0, 0, 0},
        {"x?tool_id=1&class_id=601", false, {}, 0, 0, 1, 0, 601},
        {"x?fromlobby=1&start_test=1", false, {}, 0, 1, 0, 1, 0},
        {"x?fromlobby=1", true, {}, 0, 0, 0, 0, 0},
        {"x?start_test=0", false, {"launchtype=5&landscape=90", "--tt-start-test"}, 0, 1, 0, 0, 0},
        {"x?start_test=abc&tool_id=7x&unknown=9", false, {}, 0, 0, 7, 0, 0},
        {"x?class_id=99999999999999999999", false, {}, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link ? c.link : "(none)");
        vqTeachToolLaunch launch = vqTeachToolLaunch::Read(c.link, c.menuRunning, c.arguments);
        EXPECT_EQ(launch.mode, c.mode);
        EXPECT_EQ(launch.startTest, c.startTest);
        EXPECT_EQ(launch.toolId, c.toolId);
        EXPECT_EQ(launch.fromLobby, c.fromLobby);
        if (c.classId >= 0) {
            EXPECT_EQ(launch.classId, c.classId);
        }
    }
}

TEST(TeachToolLaunchLink, SingleToolsWantTheirWindowSizes) {
    struct Case {
        int toolId;
        float workHeight;
        float width, height;
    };
    const Case cases[] = {
        {1, 900, 770, 460}, {1, 400, 400, 400}, {1, 459.7f, 459, 459},
        {2, 768, 616, 768}, {2, 900, 721, 900}, {3, 1080, 720, 960},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.toolId) + " on " + std::to_string(c.workHeight));
        cocos2d::CCSize wanted = vqTeachToolLaunch::WantedToolSize(c.toolId, c.workHeight);
        EXPECT_EQ(wanted.width, c.width);
        EXPECT_EQ(wanted.height, c.height);
    }
}

TEST(TeachToolLaunchLink, OnlyTheStatisticsToolKeepsALargerWindow) {
    cocos2d::CCSize wanted(770, 460);
    EXPECT_FALSE(vqTeachToolLaunch::NeedsResize(1, {1280, 720}, wanted));
    EXPECT_TRUE(vqTeachToolLaunch::NeedsResize(1, {1280, 400}, wanted));
    EXPECT_TRUE(vqTeachToolLaunch::NeedsResize(2, {1280, 960}, {720, 960}));
    EXPECT_FALSE(vqTeachToolLaunch::NeedsResize(3, {720, 960}, {720, 960}));
}

// The parent program's class home shrinks a larger window to its size; the student program's keeps it.
TEST(TeachToolLaunch, TheParentProgramFitsTheClassHomeToItsSize) {
    const cocos2d::CCSize wanted = vqTeachToolLaunch::WantedToolSize(1, 1000);
    const struct {
        Edition edition;
        bool larger, equal, smaller;
    } cases[] = {{Edition::Student, false, false, true}, {Edition::Parent, true, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.edition));
        const vqEdition::ScopedForTest edition(c.edition);
        EXPECT_EQ(vqTeachToolLaunch::NeedsResize(1, {1280, 720}, wanted), c.larger);
        EXPECT_EQ(vqTeachToolLaunch::NeedsResize(1, {770, 460}, wanted), c.equal);
        EXPECT_EQ(vqTeachToolLaunch::NeedsResize(1, {700, 460}, wanted), c.smaller);
    }
}

TEST(TeachToolLaunchLink, TheHandOverStartsItsOwnInstanceInTheClassIdeMode) {
    EXPECT_EQ(vqTeachToolLaunch::HandOverArguments(false),
              (std::vector<std::string>{"/nosingle", "launchtype=5&landscape=90"}));
    EXPECT_EQ(vqTeachToolLaunch::HandOverArguments(true),
              (std::vector<std::string>{"/nosingle", "launchtype=5&landscape=90", "--tt-start-test"}));
}

}  // namespace
