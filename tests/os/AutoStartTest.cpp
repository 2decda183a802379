/*
 * Covers the desktop entry that starts a program at login: writing it, recognising it, removing
 * it, and quoting its Exec line. An entry counts as enabled just for the name, program and
 * arguments it was written with, so the tests change one of these at a time. Names and commands
 * that can't be held in one entry have to be refused before a file appears.
 */
#include "os/AutoStart.h"

#include "testing/TempHome.h"

#include <gtest/gtest.h>

namespace {

using os::AutoStart;

class AutoStartTest : public vqtest::TempHomeTest {};

TEST_F(AutoStartTest, EntryStartsTheCommandUntilItIsRemoved) {
    AutoStart autoStart;
    EXPECT_EQ(AutoStart::defaultFolder(), home.root() / "config" / "autostart");
    const std::vector<std::string> args = {"launchtype=6&landscape=90"};
    std::string error;
    EXPECT_FALSE(autoStart.isEnabled("vqbeiketools", "/opt/vq/shell", args));
    ASSERT_TRUE(autoStart.enable("vqbeiketools", "/opt/vq/shell", args, &error)) << error;
    // The line breaks at both ends of the pattern make it match a complete Exec line, with nothing
    // before or after the quoted words.
    EXPECT_NE(home.readFile("config/autostart/vqbeiketools.desktop").find(
                  "\nExec=\"/opt/vq/shell\" \"launchtype=6&landscape=90\"\n"),
              std::string::npos);
    EXPECT_TRUE(autoStart.isEnabled("vqbeiketools", "/opt/vq/shell", args));
    // Another program or other options are not this entry.
    EXPECT_FALSE(autoStart.isEnabled("vqbeiketools", "/opt/vq/other", args));
    EXPECT_FALSE(autoStart.isEnabled("vqbeiketools", "/opt/vq/shell", {"launchtype=5&landscape=90"}));
    EXPECT_FALSE(autoStart.isEnabled("vqclasstools", "/opt/vq/shell", args));
    ASSERT_TRUE(autoStart.disable("vqbeiketools", &error)) << error;
    EXPECT_FALSE(autoStart.isEnabled("vqbeiketools", "/opt/vq/shell", args));
    // Removing an entry that does not exist is a success, so callers need not ask first.
    EXPECT_TRUE(autoStart.disable("vqbeiketools", &error)) << "already gone";
}

TEST_F(AutoStartTest, ArgumentsAreQuotedForTheDesktopEntry) {
    struct Case {
        const char* argument;
        const char* exec;
    } cases[] = {
        {"plain", R"("/p" "plain")"},
        {"a \"b\"", R"("/p" "a \\"b\\"")"},
        {"$HOME `x`", R"("/p" "\\$HOME \\`x\\`")"},
        {"back\\slash", R"("/p" "back\\\\slash")"},
        {"100%", R"("/p" "100%%")"},
    };
    // Two escapes apply in turn: quoting puts a backslash before a quote, dollar, backtick or
    // backslash, then the desktop file's string rule doubles each backslash. One backslash thus
    // becomes two, then four. A percent sign is doubled because a single one starts a field code.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument);
        std::string line;
        ASSERT_TRUE(AutoStart::execLine("/p", {c.argument}, &line));
        EXPECT_EQ(line, c.exec);
    }
}

TEST_F(AutoStartTest, RefusesNamesAndCommandsThatCouldEscapeTheEntry) {
    AutoStart autoStart;
    std::string error;
    EXPECT_FALSE(autoStart.enable("../evil", "/opt/vq/shell", {}, &error));
    EXPECT_FALSE(autoStart.enable("", "/opt/vq/shell", {}, &error));
    // Written as it stands, the line break would end the Exec line and begin a second one with
    // another command.
    EXPECT_FALSE(autoStart.enable("vq", "/opt/vq/shell", {"x\nExec=rm -rf ~"}, &error));
    EXPECT_FALSE(autoStart.enable("vq", "/opt/vq/sh\rell", {}, &error));
    EXPECT_FALSE(autoStart.disable("../evil", &error));
    EXPECT_FALSE(std::filesystem::exists(home.root() / "config" / "autostart" / "vq.desktop"));
}

}  // namespace
