// The real client program, started as a child process with a private home and run-time folder.
#include "testing/ChildProgram.h"
#include "testing/TempHome.h"
#include "testing/ShareSettingsPath.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

using Child = vqtest::ChildProgram;

// Printed by a client that starts up in full, so its absence from a process's output shows that
// the process handed over to a running client instead.
constexpr const char* kLaunched = "applicationDidFinishLaunching xxxxxx6666666666";

// Gives each test a private home in which both programs find their settings before any child
// starts. The tests share one pattern: start a client, wait for a line of its output, act on it,
// then start the same program again with a closing switch and expect both processes to exit with
// 0.
class StudentShell : public vqtest::TempHomeTest {
protected:
    StudentShell() {
        // Headless, and a login server that refuses at once, for both programs.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        // Both folders need the setting because the side-by-side test also starts the parent
        // program, which works with "vqdata".
        for (const char* folder : {"vqstudent", "vqdata"})
            home.writeFile(vqtest::ShareSettingsPath(folder), R"({"setting":{"LoginServer":"127.0.0.1:1"}})");
    }
    // The variable belongs to the test process and children inherit it, so it is removed once the
    // test ends.
    ~StudentShell() override { unsetenv("SDL_VIDEODRIVER"); }

    static std::string shell() { return VQ_STUDENT_SHELL; }
};

TEST_F(StudentShell, ReachesTheLoginSceneWithoutAServer) {
    Child client(shell(), {});
    // An ASSERT, since without the scene the later waits would only run into their own time
    // limits.
    ASSERT_TRUE(client.waitForOutput("CNewLoginScene::onEnter", 20s)) << client.output();
    // Searched without a wait: the launch line has to be in the output by the time the scene line
    // is.
    EXPECT_TRUE(client.output().find(kLaunched) != std::string::npos);
    // The closer is a process of its own. It has to end with 0 itself, and it has to make the
    // running client end with 0 too.
    Child closer(shell(), {"/killself"});
    EXPECT_EQ(closer.waitForExit(20s), 0) << closer.output();
    EXPECT_EQ(client.waitForExit(20s), 0) << client.output();
}

// A signal ends the client as its own quit does (it once opened the close box and kept running).
TEST_F(StudentShell, EndsOnSigtermAndSigintAsItsOwnQuitDoes) {
    for (int signal : {SIGTERM, SIGINT}) {
        Child client(shell(), {});
        ASSERT_TRUE(client.waitForOutput("CNewLoginScene::onEnter", 20s)) << client.output();
        ASSERT_EQ(kill(client.pid(), signal), 0);
        EXPECT_EQ(client.waitForExit(20s), 0) << signal << client.output();
        // The number is printed in decimal, so SIGINT, which is 2, must give "signal 2: quitting".
        EXPECT_NE(client.output().find("signal " + std::to_string(signal) + ": quitting"), std::string::npos);
    }
}

// The subsystems still to be built: each later one registers its provider and leaves this list.
TEST_F(StudentShell, ListsAtStartTheServicesThatHaveNoProviderYet) {
    Child client(shell(), {});
    const std::string heading = "services without a provider:";
    ASSERT_TRUE(client.waitForOutput(heading, 20s)) << client.output();
    // The heading can be matched before the rest of its line has been read; waiting for the launch
    // line as well lets the whole list arrive before it is cut out.
    ASSERT_TRUE(client.waitForOutput(kLaunched, 20s)) << client.output();
    size_t start = client.output().find(heading) + heading.size();
    // Takes the text from just after the heading up to the line's end, which keeps the space
    // before the first name.
    std::string listed = client.output().substr(start, client.output().find('\n', start) - start);
    // The three literals join into one string with a single space before each name and none at the
    // end. Names and order must both match exactly.
    EXPECT_EQ(listed,
              " vqChatRecordServices"
              " vqReadingServices "
              "vqRscContentPopup");
    Child closer(shell(), {"/killself"});
    EXPECT_EQ(closer.waitForExit(20s), 0) << closer.output();
    EXPECT_EQ(client.waitForExit(20s), 0) << client.output();
}

// Whether the font file holds a glyph for a common CJK character.
bool HasCjkGlyph(const std::string& file) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0)
        return false;
    FT_Face face = nullptr;
    bool found = false;
    if (FT_New_Face(library, file.c_str(), 0, &face) == 0) {
        // FreeType returns glyph index 0 for a character that the font's character map lacks.
        found = FT_Get_Char_Index(face, U'课') != 0;
        // The face belongs to the library, so it is released first.
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    return found;
}

// Started from a folder that holds none of its files, the client still reads its font aliases: every
// family its first screen asks for comes out in a font that draws CJK text.
TEST_F(StudentShell, DrawsCjkTextWhateverTheWorkingFolder) {
    Child client(shell(), {}, {.workingFolder = home.root().string()});
    ASSERT_TRUE(client.waitForOutput("CNewLoginScene::onEnter", 20s)) << client.output();
    // One copy for the whole loop, so that the positions found stay valid for the text they are
    // used on while the client may still be printing.
    const std::string output = client.output();
    const std::string prefix = "fonts: ";
    int families = 0;
    for (size_t at = output.find(prefix); at != std::string::npos; at = output.find(prefix, at + 1)) {
        const std::string line = output.substr(at, output.find('\n', at) - at);
        // Splits at the last " is ", so a family name containing that word stays whole. In "fonts:
        // A is /f.ttf" it is found at 8, and the file name starts at 12.
        const size_t is = line.rfind(" is ");
        if (is == std::string::npos)
            continue;
        ++families;
        EXPECT_TRUE(HasCjkGlyph(line.substr(is + 4))) << line;
    }
    // Without this the test would pass when no font line was printed at all, as the loop would
    // check nothing.
    EXPECT_GT(families, 0) << output;
    Child closer(shell(), {"/killself"});
    EXPECT_EQ(closer.waitForExit(20s), 0) << closer.output();
    EXPECT_EQ(client.waitForExit(20s), 0) << client.output();
}

TEST_F(StudentShell, SecondStartHandsItsLaunchTextToTheRunningClient) {
    Child first(shell(), {});
    ASSERT_TRUE(first.waitForOutput(kLaunched, 20s)) << first.output();
    Child second(shell(), {"vqapp://open", "--enable-content-menu", "7"});
    EXPECT_EQ(second.waitForExit(20s), 0) << second.output();
    EXPECT_TRUE(first.waitForOutput("pending URI=vqapp://open 7", 20s)) << first.output();
    EXPECT_EQ(second.output().find(kLaunched), std::string::npos);

    // Upper case on purpose: the switch works in either case.
    Child closer(shell(), {"/KILLSELF"});
    EXPECT_EQ(closer.waitForExit(20s), 0) << closer.output();
    EXPECT_EQ(first.waitForExit(20s), 0) << first.output();
}

TEST_F(StudentShell, HandedOverLaunchTextIsLoggedRedactedOnOneLine) {
    Child first(shell(), {});
    ASSERT_TRUE(first.waitForOutput(kLaunched, 20s)) << first.output();
    // The line break inside the argument would, if logged raw, make the rest look like a separate
    // dated log entry.
    Child second(shell(), {"vqapp://open?token=t0k3n&password=pa55\r\n2026-12-18 forged"});
    EXPECT_EQ(second.waitForExit(20s), 0) << second.output();
    EXPECT_TRUE(
        first.waitForOutput("pending URI=vqapp://open?token=***&password=***\\r\\n2026-12-18 forged", 20s))
        << first.output();
    // Both outputs are checked, because the sending process must not log the secrets either.
    for (const Child* child : {&first, &second}) {
        EXPECT_EQ(child->output().find("t0k3n"), std::string::npos) << child->output();
        EXPECT_EQ(child->output().find("pa55"), std::string::npos) << child->output();
        EXPECT_EQ(child->output().find("\n2026-12-18 forged"), std::string::npos) << child->output();
    }

    Child closer(shell(), {"/killself"});
    EXPECT_EQ(closer.waitForExit(20s), 0) << closer.output();
    EXPECT_EQ(first.waitForExit(20s), 0) << first.output();
}

TEST_F(StudentShell, ProcessIdSwitchWaitsForThatProcessToEnd) {
    // With its input on a pipe, cat runs until that pipe is closed, so the test decides when the
    // "old" process ends.
    Child old("/bin/cat", {}, {.pipeInput = true});
    ASSERT_GT(old.pid(), 0);
    // "/opengl" ends the program right after the wait, so its exit marks the wait's end.
    Child restarted(shell(), {"/PROCESSID:" + std::to_string(old.pid()), "/opengl"});
    // Here -1 means the process was still running when the 300 ms were over.
    EXPECT_EQ(restarted.waitForExit(300ms), -1) << "did not wait for the old process";
    old.closeInput();
    EXPECT_EQ(old.waitForExit(5s), 0);
    EXPECT_EQ(restarted.waitForExit(20s), 0) << restarted.output();
}

TEST_F(StudentShell, ProcessIdOfNoProcessDoesNotWait) {
    // Zero names no process to wait for; the spelling also differs in case from the switch in the
    // test above.
    Child restarted(shell(), {"/processID:0", "/opengl"});
    EXPECT_EQ(restarted.waitForExit(20s), 0) << restarted.output();
    EXPECT_NE(restarted.output().find("/opengl"), std::string::npos);
}

}  // namespace

namespace {

TEST_F(StudentShell, TextTooLongToHandOverOnlyBringsTheClientForward) {
    Child first(shell(), {});
    ASSERT_TRUE(first.waitForOutput(kLaunched, 20s)) << first.output();
    // 8 characters of scheme and 1100 of body make 1108, which is over the hand-over limit.
    Child second(shell(), {"vqapp://" + std::string(1100, 'a')});
    EXPECT_EQ(second.waitForExit(20s), 0) << second.output();
    EXPECT_NE(second.output().find("too long to hand over"), std::string::npos);
    Child closer(shell(), {"/killself"});
    EXPECT_EQ(closer.waitForExit(20s), 0);
    EXPECT_EQ(first.waitForExit(20s), 0);
    // Checked only after the client has ended, when no later output could still bring the line.
    EXPECT_EQ(first.output().find("pending URI"), std::string::npos) << first.output();
}

}  // namespace

namespace {

// The two programs side by side for one user: each keeps its own data folder and single instance.
TEST_F(StudentShell, ParentAndStudentProgramsRunSideBySide) {
    const std::string parent = VQ_PARENT_SHELL;
    Child student(shell(), {});
    Child parentClient(parent, {});
    ASSERT_TRUE(student.waitForOutput(kLaunched, 20s)) << student.output();
    ASSERT_TRUE(parentClient.waitForOutput(kLaunched, 20s)) << parentClient.output();
    ASSERT_TRUE(parentClient.waitForOutput("CNewLoginScene::onEnter", 20s)) << parentClient.output();

    // A second start of the parent program must reach the parent client, although a student client
    // is running for the same user.
    Child second(parent, {"vqshell://open"});
    EXPECT_EQ(second.waitForExit(20s), 0) << second.output();
    EXPECT_TRUE(parentClient.waitForOutput("pending URI=vqshell://open", 20s)) << parentClient.output();

    Child parentCloser(parent, {"/killself"});
    EXPECT_EQ(parentCloser.waitForExit(20s), 0) << parentCloser.output();
    EXPECT_EQ(parentClient.waitForExit(20s), 0) << parentClient.output();
    EXPECT_EQ(student.output().find("pending URI"), std::string::npos)
        << "the launch text went to the wrong program";

    Child studentCloser(shell(), {"/killself"});
    EXPECT_EQ(studentCloser.waitForExit(20s), 0) << studentCloser.output();
    EXPECT_EQ(student.waitForExit(20s), 0) << student.output();
    for (const char* folder : {"vqstudent", "vqdata"})
        EXPECT_TRUE(std::filesystem::is_directory(home.dataRoot() / folder)) << folder;
    // The parent program's data folder is "vqdata", so none named after the program may appear.
    EXPECT_FALSE(std::filesystem::exists(home.dataRoot() / "vqparent"));
}

}  // namespace
