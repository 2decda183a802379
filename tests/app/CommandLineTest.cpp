/*
 * Checks how the program's arguments become a vqCommandLine and how the launch text is taken from
 * the environment. Arguments that are not recognised as switches are joined with blanks into the
 * launch text, which loses an enclosing pair of quotes and has a length limit. The environment
 * text is cleaned in the same way and can be taken only once.
 */
#include "app/start/vqCommandLine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// One argument list with the fields expected from it; launchText is what remains after the
// switches are taken out.
struct Case {
    std::vector<std::string> args;
    unsigned processId;
    bool killSelf;
    bool noSingle;
    bool openGl;
    const char* launchText;
};

TEST(CommandLine, SwitchesArePrefixesInAnyCaseAndTheRestIsTheLaunchText) {
    // The process id switch needs eleven characters, but the eleventh need not be a colon:
    // "/processIDx" is consumed and gives id 0. "/nosingle2" counts because a prefix is enough,
    // while "/killsel" is one character short and stays text. A lone quote is kept, since only a
    // pair is stripped.
    const Case cases[] = {
        {{"/PROCESSID:1234"}, 1234, false, false, false, ""},
        {{"/processID:99", "launchtype=1"}, 99, false, false, false, "launchtype=1"},
        // Ten characters are not enough for the switch: it stays in the launch text.
        {{"/processID"}, 0, false, false, false, "/processID"},
        {{"/processIDx"}, 0, false, false, false, ""},
        {{"/nosingle2"}, 0, false, true, false, ""},
        {{"/KillSelf", "x"}, 0, true, false, false, "x"},
        {{"/killsel"}, 0, false, false, false, "/killsel"},
        {{"/opengl"}, 0, false, false, true, ""},
        {{"launchtype=4&landscape=90"}, 0, false, false, false, "launchtype=4&landscape=90"},
        {{"\"launchtype=4&landscape=90\""}, 0, false, false, false, "launchtype=4&landscape=90"},
        {{"a", "--enable-content-menu", "b"}, 0, false, false, false, "a b"},
        {{"a", "--ENABLE-AUTO-POPUP-DEBUG", "b"}, 0, false, false, false, "a b"},
        {{"\""}, 0, false, false, false, "\""},
    };
    for (const Case& c : cases) {
        vqCommandLine line = vqParseCommandLine(c.args);
        SCOPED_TRACE(c.args.front());
        EXPECT_FALSE(line.browserChild);
        EXPECT_EQ(line.processId, c.processId);
        EXPECT_EQ(line.killSelf, c.killSelf);
        EXPECT_EQ(line.noSingle, c.noSingle);
        EXPECT_EQ(line.openGl, c.openGl);
        EXPECT_EQ(line.launchText, c.launchText);
    }
}

TEST(CommandLine, TheSuperEditorSwitchIsTheWholeArgumentInAnyCase) {
    // Unlike the prefix switches, one character more or less makes this a different argument.
    const std::pair<std::vector<std::string>, bool> cases[] = {
        {{"-super-editor"}, true}, {{"x", "-SUPER-Editor"}, true}, {{"-super-editors"}, false},
        {{"-super-edito"}, false}, {{"launchtype=1"}, false},
    };
    for (const auto& [args, on] : cases) {
        SCOPED_TRACE(args.back());
        const vqCommandLine line = vqParseCommandLine(args);
        EXPECT_EQ(on, line.superEditor);
        // With the switch on, no dash may be left in the text. The other rows look for a character
        // that none of their arguments contains.
        EXPECT_EQ(std::string::npos, line.launchText.find(on ? "-" : "\x01"))
            << "the switch is no launch text";
    }
}

TEST(CommandLine, BrowserChildProcessIgnoresEverythingElse) {
    // "/nosingle" stands before the type switch and is ignored all the same, so the order of
    // arguments does not matter.
    vqCommandLine line = vqParseCommandLine({"/nosingle", "--type=renderer", "launchtype=4"});
    EXPECT_TRUE(line.browserChild);
    EXPECT_FALSE(line.noSingle);
    EXPECT_TRUE(line.launchText.empty());
}

TEST(CommandLine, LaunchTextOfTheBufferSizeOrMoreIsDropped) {
    // A text of exactly kMaxLaunchText characters is dropped whole, not cut short; one character
    // less is kept in full.
    EXPECT_TRUE(vqParseCommandLine({std::string(kMaxLaunchText, 'x')}).launchText.empty());
    EXPECT_EQ(vqParseCommandLine({std::string(kMaxLaunchText - 1, 'x')}).launchText.size(),
              kMaxLaunchText - 1);
}

TEST(CommandLine, TheEnvironmentsLaunchTextIsTakenOnceAndLeavesTheEnvironment) {
    // The environment belongs to the whole process, so the test first makes sure that nothing is
    // set.
    ASSERT_EQ(std::getenv(kLaunchEnvironment), nullptr);
    EXPECT_EQ(vqTakeEnvironmentLaunchText(), "") << "nothing without the variable";
    setenv(kLaunchEnvironment, "\"vqshell://lobby?_loginName_=pupil01&_authCode_=c0de  --enable-content-menu\"", 1);
    // The quotes go, and the switch takes one blank with it. Two blanks stood before it, so one
    // remains at the end.
    EXPECT_EQ(vqTakeEnvironmentLaunchText(), "vqshell://lobby?_loginName_=pupil01&_authCode_=c0de ");
    EXPECT_EQ(std::getenv(kLaunchEnvironment), nullptr) << "no started program inherits the code";
    EXPECT_EQ(vqTakeEnvironmentLaunchText(), "");
}

}  // namespace
