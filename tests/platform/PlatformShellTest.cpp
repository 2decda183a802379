// The platform's outside programs and shell: the browser and documents through the desktop's opener, the
// live broadcaster, the reply to a waiting launcher and the start with the session.
#include "platform/win/CPlatformInterfaceWin.h"
#include "platform/win/vqAutoStartCommand.h"
#include "platform/win/vqLiveStreamer.h"
#include "platform/win/vqShellOpen.h"
#include "runtime/vqSceneServices.h"
#include "os/AppRegistry.h"
#include "os/Process.h"
#include "os/SingleInstance.h"
#include "testing/FakeAppLaunch.h"
#include "testing/RecordingAppDispatch.h"
#include "testing/ScopedService.h"
#include "testing/TempHome.h"
#include "tests/os/RecordedStart.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <sstream>
#include <thread>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += "[" + line + "]";
    return text;
}

// The ids of our children that /proc still shows, ended ones that nobody reaped (zombies) among them.
std::set<pid_t> OwnChildren() {
    std::set<pid_t> children;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        if (!std::getline(stat, line) || line.rfind(')') == std::string::npos)
            continue;
        // After the name in parentheses: the state, then the parent's id.
        char state = 0;
        pid_t parent = 0;
        std::istringstream(line.substr(line.rfind(')') + 1)) >> state >> parent;
        if (parent == ::getpid())
            children.insert(static_cast<pid_t>(std::atoi(entry.path().filename().c_str())));
    }
    return children;
}

// The children in `now` that were not in `before`.
std::set<pid_t> NewChildren(const std::set<pid_t>& before, const std::set<pid_t>& now) {
    std::set<pid_t> added;
    std::set_difference(now.begin(), now.end(), before.begin(), before.end(),
                        std::inserter(added, added.end()));
    return added;
}

class RecordingPictures : public vqSceneServices {
public:
    bool ShowPicture(const char* path) override {
        pictures.emplace_back(path);
        return true;
    }
    std::vector<std::string> pictures;
};

class PlatformShell : public vqtest::TempHomeTest {
protected:
    PlatformShell() {
        platform.SetDesktopOpener(OS_TEST_HELPER);
        launch.launcherWaits = true;
    }
    std::string file(const std::string& name, mode_t mode = 0600) {
        const std::string path = home.writeFile("docs/" + name, "x").string();
        ::chmod(path.c_str(), mode);
        return path;
    }
    // What the desktop's opener was handed, or "" when it was not started.
    std::string opened(const std::function<bool()>& open, bool expected) {
        ostest::RecordedStart recorded(home.root() / "opened.txt");
        EXPECT_EQ(open(), expected);
        const std::vector<std::string> lines = recorded.lines(expected ? 10s : 0ms);
        return lines.empty() ? std::string() : lines.front();
    }
    CPlatformInterfaceWin platform;
    vqtest::RecordingAppDispatch dispatch;
    vqtest::FakeAppLaunch launch;
};

TEST_F(PlatformShell, TheBrowserGetsWebAddressesWhole) {
    struct Case {
        const char* url;
        const char* opened;  // "" when refused
    } const cases[] = {
        {"https://example.test/p?a=1&b=2", "arg:https://example.test/p?a=1&b=2"},
        {"HTTP://example.test/", "arg:HTTP://example.test/"},
        {"www.example.test/x?t=1", "arg:http://www.example.test/x?t=1"},
        {"?https://example.test/", ""},
        {"file:///etc/passwd", ""},
        {"--help", ""},
        {"", ""},
        {"vqlive://room7", ""},
    };
    for (const Case& c : cases) {
        const bool expected = *c.opened != '\0';
        EXPECT_EQ(opened([&] { return platform.OpenUrlInBrowser(c.url); }, expected), c.opened) << c.url;
    }
}

TEST_F(PlatformShell, DocumentsOfTheClientsKindsOpenWithTheDesktopsProgram) {
    const std::string pdf = file("notes 100%.pdf");
    struct Case {
        std::string target;
        std::string opened;
    } const cases[] = {
        {pdf, "arg:" + pdf},
        {"file://" + home.root().string() + "/docs/notes%20100%25.pdf", "arg:" + pdf},
        {file("sheet.xlsx"), "arg:" + home.root().string() + "/docs/sheet.xlsx"},
        {"https://example.test/a.pdf", "arg:https://example.test/a.pdf"},
        // Programs, scripts, desktop entries, executables in a document's name, folders, missing files.
        {file("run.sh", 0700), ""},
        {file("tool.desktop"), ""},
        {file("setup.exe"), ""},
        {file("report.pdf", 0700), ""},
        {home.root().string() + "/docs", ""},
        {home.root().string() + "/docs/missing.pdf", ""},
        {"docs/notes.pdf", ""},
        {"file://" + home.root().string() + "/docs/notes%2", ""},
    };
    for (const Case& c : cases) {
        const bool expected = !c.opened.empty();
        EXPECT_EQ(opened([&] { return platform.ShellOpen(c.target); }, expected), c.opened) << c.target;
    }
    EXPECT_EQ(opened([&] { return platform.OpenDocument(pdf); }, true), "arg:" + pdf);
    EXPECT_EQ(opened([&] { return platform.OpenDocument("https://example.test/a.pdf"); }, false), "");
}

TEST_F(PlatformShell, AnExportedPageOpensOnlyFromInsideItsChosenFolder) {
    const std::string folder = (home.root() / "docs").string();
    const std::string page = file("Talent show 2027.html");
    file("elsewhere/other.html");
    std::filesystem::create_symlink(page, folder + "/link.html");
    struct Case {
        std::string folder;
        std::string page;
        std::string opened;
    } const cases[] = {
        {folder, page, "arg:" + page},
        {folder + "/", folder + "/./Talent show 2027.html", "arg:" + page},
        {home.root().string(), page, ""},
        {folder, folder + "/elsewhere/other.html", ""},
        {folder, folder + "/link.html", ""},
        {folder, file("run.html", 0700), ""},
        {folder, file("notes.pdf"), ""},
        {folder, folder + "/missing.html", ""},
        {"", page, ""},
    };
    for (const Case& c : cases) {
        const bool expected = !c.opened.empty();
        EXPECT_EQ(opened([&] { return platform.OpenExportedPage(c.folder, c.page); }, expected), c.opened)
            << c.folder << " " << c.page;
    }
    // The document rule itself still opens no page.
    EXPECT_EQ(opened([&] { return platform.OpenDocument(page); }, false), "");
}

TEST_F(PlatformShell, APictureOpensInThePictureViewWhenThereIsOne) {
    const std::string picture = file("class.jpg");
    EXPECT_EQ(opened([&] { return platform.OpenDocument(picture); }, true), "arg:" + picture);
    RecordingPictures pictures;
    vqtest::ScopedService<vqSceneServices> registered{pictures};
    ostest::RecordedStart recorded(home.root() / "viewed.txt");
    EXPECT_TRUE(platform.OpenDocument(picture));
    EXPECT_EQ(pictures.pictures, std::vector<std::string>{picture});
    EXPECT_TRUE(recorded.lines(0ms).empty()) << "the desktop's program opened it too";
}

TEST_F(PlatformShell, AppUrisRunAsAPagesAndResultsGoToTheWaitingLauncher) {
    EXPECT_FALSE(platform.OpenAppUri(""));
    EXPECT_TRUE(platform.OpenAppUri("vqstudent://vqapp?appid=1005"));
    EXPECT_EQ(dispatch.pageUris, std::vector<std::string>{"vqstudent://vqapp?appid=1005"});
    platform.SendCopyData("", "", 0, 7, "done");
    EXPECT_EQ(launch.replies, std::vector<std::string>{"7:done"});
}

TEST_F(PlatformShell, TheBroadcasterGetsTheLessonAndOnlyOurChildIsStopped) {
    const std::filesystem::path folder = home.root() / "opt/vqlive";
    std::filesystem::create_directories(folder / "bin");
    std::filesystem::copy_file(OS_TEST_HELPER, folder / "bin/vqlive");
    std::filesystem::permissions(folder / "bin/vqlive", std::filesystem::perms::owner_all);
    const std::filesystem::path registryFile =
        home.writeFile("config/programs.json", R"({"programs":{"dar.od.vqlive":{"Path":")" + folder.string() + R"("}}})");
    vqLiveStreamer streamer{os::AppRegistry(registryFile), home.root() / "run/locks"};
    const std::string lesson =
        R"({"server":"rtmp://live.test/app","key":"k3y","course":"Maths \"7\"","userid":42,"nickname":"Ms Li",)"
        R"("liveid":"L9","chatroomid":5,"chatip":"10.0.0.1","chatport":7000,"starttime":100,"endtime":200,)"
        R"("viewentertime":1,"liveentertime":2,"roomclose":3,"cookie":"sid=1","addr":"a b","privilege":4})";
    {
        ostest::RecordedStart recorded(home.root() / "live.txt", true);
        ASSERT_EQ(streamer.Start(lesson), vqLiveStreamer::Outcome::Started);
        EXPECT_EQ(Joined(recorded.lines()),
                  "[arg:server=rtmp://live.test/app][arg:LiveTitle=Maths \"7\"][arg:OutputCX=960][arg:OutputCY=540]"
                  "[arg:uid=42][arg:nick=Ms Li][arg:type=0][arg:role=1][arg:live_id=L9][arg:chatroomid=5]"
                  "[arg:chat_ip=10.0.0.1][arg:chat_port=7000][arg:btime=100][arg:etime=200][arg:tm_viewenter=1]"
                  "[arg:tm_liverenter=2][arg:tm_roomclose=3][arg:addr=a b][arg:privilege=4][env:VQ_KEY=k3y]"
                  "[env:VQ_COOKIE=c2lkPTE=][cwd:" +
                      folder.string() + "]");
    }
    EXPECT_EQ(os::AppRegistry(registryFile).value("dar.od.vqlive", "title"), "Maths \"7\"");
    EXPECT_TRUE(streamer.IsRunning());
    EXPECT_EQ(streamer.Start(lesson), vqLiveStreamer::Outcome::AlreadyRunning);
    streamer.Stop();
    for (int i = 0; i < 1000 && streamer.IsRunning(); ++i)
        std::this_thread::sleep_for(2ms);
    EXPECT_FALSE(streamer.IsRunning());

    // Another copy holding the broadcaster's lock counts as running too.
    os::SingleInstance::Claim other = os::SingleInstance::claim(home.root() / "run/locks", "dar.od.vqlive");
    ASSERT_TRUE(other.owner);
    EXPECT_EQ(streamer.Start(lesson), vqLiveStreamer::Outcome::AlreadyRunning);
    other.owner.reset();
    vqLiveStreamer uninstalled{os::AppRegistry(home.root() / "config/none.json"), home.root() / "run/locks"};
    EXPECT_EQ(uninstalled.Start(lesson), vqLiveStreamer::Outcome::NotInstalled);
}

// The teaching tools' copy of the program runs beside the client; once it ends it must not stay a zombie.
TEST_F(PlatformShell, AnEndedRestartedCopyIsReaped) {
    const std::set<pid_t> before = OwnChildren();
    ASSERT_TRUE(platform.RestartSelf({"--gtest_list_tests", "--gtest_filter=NoSuchTest.None"}));
    for (pid_t pid : NewChildren(before, OwnChildren()))
        EXPECT_NE(os::Process::waitForExit(pid, 60s), os::Process::WaitResult::TimedOut);
    // The reaper runs beside this thread: give it a bounded while to take the ended copy.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!NewChildren(before, OwnChildren()).empty() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    EXPECT_TRUE(NewChildren(before, OwnChildren()).empty()) << "an ended copy was left unreaped";
}

TEST_F(PlatformShell, TheAutostartEntryMatchesOnlyItsOwnCommandLine) {
    const std::string line = "\"/opt/quillan/vq student\" /autostart launchtype=5";
    EXPECT_FALSE(platform.IsAutoStart(false, "vqclasside", line));
    ASSERT_TRUE(platform.SetAutoStart(false, "vqclasside", line));
    EXPECT_TRUE(platform.IsAutoStart(false, "vqclasside", line));
    EXPECT_FALSE(platform.IsAutoStart(false, "vqclasside", "\"/opt/quillan/vq student\" /autostart"));
    EXPECT_FALSE(platform.IsAutoStart(true, "vqclasside", line));
    EXPECT_TRUE(platform.RemoveAutoStart(false, "vqclasside"));
    EXPECT_FALSE(platform.IsAutoStart(false, "vqclasside", line));

    const std::string system = (home.root() / "etc-xdg").string();
    ::setenv("XDG_CONFIG_DIRS", (system + ":/etc/xdg").c_str(), 1);
    EXPECT_EQ(vqAutoStartCommand::Folder(true), std::filesystem::path(system) / "autostart");
    std::filesystem::create_directories(system);
    ::chmod(system.c_str(), 0500);
    if (::geteuid() != 0) {
        EXPECT_FALSE(platform.SetAutoStart(true, "vqclasside", line)) << "the system folder is not writable";
    }
    ::chmod(system.c_str(), 0700);
    EXPECT_TRUE(platform.SetAutoStart(true, "vqclasside", line));
    EXPECT_TRUE(platform.IsAutoStart(true, "vqclasside", line));
    ::unsetenv("XDG_CONFIG_DIRS");
    EXPECT_FALSE(platform.SetAutoStart(false, "vqclasside", "\"/opt/unclosed"));
    EXPECT_FALSE(platform.SetAutoStart(false, "vqclasside", "  "));
}

}  // namespace
