#include "platform/win/CPlatformInterfaceWin.h"
#include "os/Process.h"
#include "platform/win/vqCompanionLauncher.h"
#include "testing/FakeAppLaunch.h"
#include "testing/TempHome.h"
#include "tests/os/RecordedStart.h"
#include "os/SingleInstance.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

std::string Joined(const std::vector<std::string>& args) {
    std::string text;
    for (const std::string& arg : args)
        text += "[" + arg + "]";
    return text;
}

// The application maps the family's schemes to their packages.
void MapFamilySchemes(vqtest::FakeAppLaunch& app) {
    app.packageIds = {{"vqshell", "dar.od.vqshell.student"}, {"vqstudent", "dar.od.vqshell.student"},
                      {"kovengine", "com.kovengine.chess"},  // a game of the user's app list
                      {"vqlive", "dar.od.vqlive"},           {"vqscript", "dar.od.vqscript"}};
}

class CompanionLauncher : public vqtest::TempHomeTest {
protected:
    CompanionLauncher() {
        MapFamilySchemes(app);
        registryFile = home.writeFile(
            "config/programs.json",
            R"({"programs":{"dar.od.vqlive":{"Version":"3","Path":"/opt/vqlive"},"dar.od.vqscript":{"Version":"1"},)"
            R"("dar.od.unknown":{"Version":"1","Path":"/opt/unknown"}}})");
    }
    std::filesystem::path registryFile;
    vqtest::FakeAppLaunch app;
};

TEST_F(CompanionLauncher, StartsOnlyKnownInstalledProgramsFromTheirFolder) {
    const std::string outside = home.writeFile("elsewhere/tool", "x").string();
    const std::filesystem::path linked = (home.root() / "opt/linked");
    std::filesystem::create_directories(linked);
    std::filesystem::create_symlink(outside, linked / "tool");
    registryFile = home.writeFile(
        "config/programs.json",
        R"({"programs":{"dar.od.vqlive":{"Version":"3","Path":"/opt/vqlive"},"dar.od.vqscript":{"Version":"1"},)"
        R"("com.kovengine.chess":{"Version":"2","Path":"/opt/kov"},)"
        R"("dar.od.vqshell.teacher":{"Version":"2","Path":")" + linked.string() + R"("},)"
        R"("dar.od.unknown":{"Version":"1","Path":"/opt/unknown"}}})");
    struct Case {
        const char* uri;
        bool built;
        const char* program;
        const char* args;
        const char* environment;
    } const cases[] = {
        // The token goes in the environment, never on the command line.
        {"vqlive://room7?class=vqlive&Token=t&mode=2", true, "/opt/vqlive/vqlive", "[launch=room7][mode=2]",
         "[VQ_TOKEN=t]"},
        {"vqlive://room7?CLASS=vqlive", true, "/opt/vqlive/vqlive", "[launch=room7]", ""},
        {"x://a?_package_=dar.od.vqlive&class=vqlive", true, "/opt/vqlive/vqlive",
         "[launch=a][_package_=dar.od.vqlive]", ""},
        // Games lie in the "game" folder and get the token as the engine's cookie too.
        {"kovengine://board?class=chess&token=t9&level=3", true, "/opt/kov/game/chess", "[launch=board][level=3]",
         "[VQ_TOKEN=t9][VQ_COOKIE=sc1=t9]"},
        // Not a family program nor one of the user's apps, though recorded as installed.
        {"x://a?_package_=dar.od.unknown&class=tool", false, "", "", ""},
        // Known, but without a folder.
        {"vqscript://a?class=vqscript", false, "", "", ""},
        // No program file, one outside the folder, or one that is no plain program name.
        {"vqlive://room7", false, "", "", ""},
        {"vqlive://room7?class=../../bin/sh", false, "", "", ""},
        {"vqlive://room7?class=..", false, "", "", ""},
        {"vqlive://room7?class=vqlive.exe", false, "", "", ""},
        {"vqlive://room7?class=vq%20live", false, "", "", ""},
        // A link in the folder that leads out of it.
        {"x://a?_package_=dar.od.vqshell.teacher&class=tool", false, "", "", ""},
        {"https://example.test/?class=vqlive", false, "", "", ""},
    };
    vqCompanionLauncher launcher{os::AppRegistry(registryFile)};
    for (const Case& c : cases) {
        vqCompanionLauncher::Command command;
        ASSERT_EQ(launcher.BuildCommand(c.uri, &command), c.built) << c.uri;
        if (!c.built)
            continue;
        EXPECT_EQ(command.program.string(), c.program) << c.uri;
        EXPECT_EQ(Joined(command.args), c.args) << c.uri;
        EXPECT_EQ(Joined(command.environment), c.environment) << c.uri;
    }
}

// The companion gets its arguments one by one, the token only in its environment; one that runs already
// is brought forward instead.
TEST_F(CompanionLauncher, StartsTheProgramOrBringsTheRunningOneForward) {
    const std::filesystem::path folder = (home.root() / "opt/tool");
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(OS_TEST_HELPER, folder / "os_test_helper");
    std::filesystem::permissions(folder / "os_test_helper", std::filesystem::perms::owner_all);
    registryFile = home.writeFile("config/programs.json",
                                  R"({"programs":{"dar.od.vqscript":{"Version":"1","Path":")" + folder.string() +
                                      R"("}}})");
    const std::filesystem::path locks = (home.root() / "run/locks");
    vqCompanionLauncher launcher{os::AppRegistry(registryFile), locks};
    const std::string uri = "vqscript://lesson/3?class=os_test_helper&token=s3cret&a=1; rm -rf x";
    {
        ostest::RecordedStart recorded((home.root() / "started.txt"));
        ASSERT_TRUE(launcher.Launch(uri));
        std::vector<std::string> lines = recorded.lines();
        EXPECT_EQ(Joined(lines), "[arg:launch=lesson][arg:a=1; rm -rf x][env:VQ_TOKEN=s3cret][cwd:" +
                                     std::filesystem::current_path().string() + "]");
    }

    os::SingleInstance::Claim claim = os::SingleInstance::claim(locks, "dar.od.vqscript");
    ASSERT_TRUE(claim.owner) << claim.error;
    std::atomic<bool> raised{false};
    std::thread owner([&] {
        for (int round = 0; round < 100 && !raised; ++round) {
            if (claim.owner->waitForRequest(100ms))
                raised = claim.owner->serve().raise;
        }
    });
    ostest::RecordedStart recorded((home.root() / "again.txt"));
    EXPECT_TRUE(launcher.Launch(uri));
    owner.join();
    EXPECT_TRUE(raised);
    EXPECT_TRUE(recorded.lines(0ms).empty()) << "started a second copy";
}

// The version counts only while the recorded program file is there.
TEST(CompanionVersion, IsTheRecordedVersionOfAProgramWhoseFileIsThere) {
    vqtest::TempHome home;
    const std::string live = home.writeFile("opt/live/vqlive", "x").parent_path().string();
    home.writeFile("opt/live/bin/vqlive", "x");
    const std::string game = home.writeFile("opt/kov/game/chess", "x").parent_path().parent_path().string();
    const std::string own = home.writeFile("opt/own/" + os::Process::executablePath().filename().string(), "x")
                                .parent_path()
                                .string();
    const std::filesystem::path registryFile = home.writeFile(
        "config/programs.json",
        R"({"programs":{"dar.od.vqlive":{"Version":"7","Path":")" + live + R"("},)"
        R"("com.kovengine.chess":{"Version":"12","Path":")" + game + R"("},)"
        R"("dar.od.vqshell.student":{"Version":"274","Path":")" + own + R"("},)"
        R"("dar.od.old":{"Version":"0","Path":"/nowhere"},)"
        R"("dar.od.bare":{"Version":"5"}}})");
    struct Case {
        const char* uri;
        int expected;
    } const cases[] = {
        {"vqlive://room7?class=vqlive", 7},
        {"vqlive://room7?class=other", 0},           // recorded, but its file is gone
        {"vqlive://?class=/bin/vqlive", 7},          // the broadcaster below its folder
        {"vqlive://?class=/bin/../vqlive", -1},
        {"kovengine://board?class=chess", 12},       // games live in the folder's "game"
        {"vqstudent://home?class=vqshell", 274},     // this program under whatever name it runs
        {"x://a?_package_=dar.od.old&class=old", 0},  // below 1: as recorded, no file asked for
        {"x://a?_package_=dar.od.bare&class=bare", -1},
        {"x://a?_package_=dar.od.missing&class=a", -1},
        {"vqlive://room7", -1},
        {"vqlive://room7?class=../../config/programs.json", -1},
    };
    vqtest::FakeAppLaunch app;
    MapFamilySchemes(app);
    vqCompanionLauncher launcher{os::AppRegistry(registryFile)};
    for (const Case& c : cases)
        EXPECT_EQ(launcher.InstalledVersion(c.uri), c.expected) << c.uri;
}

// Nothing but a web address reaches the desktop's opener.
TEST(PlatformBrowser, RefusesEverythingButWebAddresses) {
    CPlatformInterfaceWin platform;
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "--help", "", "vqlive://room7",
                            "ftp://example.test/x", "httpx://example.test"})
        EXPECT_FALSE(platform.OpenUrlInBrowser(url)) << url;
}

}  // namespace
