#include "platform/win/CPlatformInterfaceWin.h"
#include "os/Process.h"
#include "platform/win/vqCompanionLauncher.h"
#include "runtime/vqAppServices.h"
#include "testing/ScopedService.h"
#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string Joined(const std::vector<std::string>& args) {
    std::string text;
    for (const std::string& arg : args)
        text += "[" + arg + "]";
    return text;
}

// The application maps the family's schemes to their packages.
class FamilyApp : public vqAppServices {
public:
    std::string GetPackageIdOfApp(const std::string& name) override {
        if (name == "vqshell" || name == "vqstudent")
            return "dar.od.vqshell.student";
        return name == "vqlive" ? "dar.od.vqlive" : name == "vqscript" ? "dar.od.vqscript" : "";
    }
};

class CompanionLauncher : public vqtest::TempHomeTest {
protected:
    CompanionLauncher() {
        registryFile = home.writeFile(
            "config/programs.json",
            R"({"programs":{"dar.od.vqlive":{"Version":"3","Path":"/opt/vqlive"},"dar.od.vqscript":{"Version":"1"},)"
            R"("dar.od.unknown":{"Version":"1","Path":"/opt/unknown"}}})");
    }
    std::filesystem::path registryFile;
    FamilyApp app;
    vqtest::ScopedService<vqAppServices> registered{app};
};

TEST_F(CompanionLauncher, StartsOnlyKnownInstalledProgramsFromTheirFolder) {
    struct Case {
        const char* uri;
        bool built;
        const char* program;
        const char* args;
    } const cases[] = {
        {"vqlive://room7?class=vqlive&Token=t&mode=2", true, "/opt/vqlive/vqlive",
         "[launch=room7][Token=t][mode=2]"},
        {"vqlive://room7?CLASS=vqlive", true, "/opt/vqlive/vqlive", "[launch=room7]"},
        {"x://a?_package_=dar.od.vqlive&class=vqlive", true, "/opt/vqlive/vqlive",
         "[launch=a][_package_=dar.od.vqlive]"},
        // Not in the fixed list, though recorded as installed.
        {"x://a?_package_=dar.od.unknown&class=tool", false, "", ""},
        // Known, but without a folder.
        {"vqscript://a?class=vqscript", false, "", ""},
        // No program file, or one outside the folder.
        {"vqlive://room7", false, "", ""},
        {"vqlive://room7?class=../../bin/sh", false, "", ""},
        {"vqlive://room7?class=..", false, "", ""},
        {"https://example.test/?class=vqlive", false, "", ""},
    };
    vqCompanionLauncher launcher{os::AppRegistry(registryFile)};
    for (const Case& c : cases) {
        vqCompanionLauncher::Command command;
        ASSERT_EQ(launcher.BuildCommand(c.uri, &command), c.built) << c.uri;
        if (!c.built)
            continue;
        EXPECT_EQ(command.program.string(), c.program) << c.uri;
        EXPECT_EQ(Joined(command.args), c.args) << c.uri;
    }
}

// The version counts only while the recorded program file is there.
TEST(CompanionVersion, IsTheRecordedVersionOfAProgramWhoseFileIsThere) {
    vqtest::TempHome home;
    const std::string live = home.writeFile("opt/live/vqlive", "x").parent_path().string();
    const std::string game = home.writeFile("opt/kov/game/chess", "x").parent_path().parent_path().string();
    const std::string own = home.writeFile("opt/own/" + os::Process::executablePath().filename().string(), "x")
                                .parent_path()
                                .string();
    const std::filesystem::path registryFile = home.writeFile(
        "config/programs.json",
        R"({"programs":{"dar.od.vqlive":{"Version":"7","Path":")" + live + R"("},)"
        R"("kovengine":{"Version":"12","Path":")" + game + R"("},)"
        R"("dar.od.vqshell.student":{"Version":"274","Path":")" + own + R"("},)"
        R"("dar.od.old":{"Version":"0","Path":"/nowhere"},)"
        R"("dar.od.bare":{"Version":"5"}}})");
    struct Case {
        const char* uri;
        int expected;
    } const cases[] = {
        {"vqlive://room7?class=vqlive", 7},
        {"vqlive://room7?class=other", 0},           // recorded, but its file is gone
        {"kovengine://board?class=chess", 12},       // games live in the folder's "game"
        {"vqstudent://home?class=vqshell", 274},     // this program under whatever name it runs
        {"x://a?_package_=dar.od.old&class=old", 0},  // below 1: as recorded, no file asked for
        {"x://a?_package_=dar.od.bare&class=bare", -1},
        {"x://a?_package_=dar.od.missing&class=a", -1},
        {"vqlive://room7", -1},
        {"vqlive://room7?class=../../config/programs.json", -1},
    };
    FamilyApp app;
    vqtest::ScopedService<vqAppServices> registered{app};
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
