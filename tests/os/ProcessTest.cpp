/*
 * Exercises Process against real children: waiting, spawning, restarting, opening a target and
 * reading the kernel version. Most children are the helper program at OS_TEST_HELPER, which picks
 * its behaviour from its arguments or from VQ_ variables in its environment. RecordingPipe and
 * ostest::RecordedStart set those variables in this process, so either object must exist before
 * the spawn that is to inherit them. What the helper writes back through the pipe or the file is
 * then compared with what was passed in.
 */
#include "os/Process.h"

#include "tests/os/ChildProcess.h"
#include "tests/os/RecordedStart.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <future>

namespace {

using namespace std::chrono_literals;
using os::Process;

// Reads everything written to a pipe until every writer has closed it (bounded).
std::string readToEnd(int fd) {
    std::string bytes;
    char chunk[4096];
    pollfd entry{fd, POLLIN, 0};
    // The 10 second limit applies to each wait, not to the whole read. A read of 0 means that
    // every write end is closed.
    while (::poll(&entry, 1, 10000) > 0) {
        ssize_t size = ::read(fd, chunk, sizeof(chunk));
        if (size <= 0) {
            break;
        }
        bytes.append(chunk, static_cast<size_t>(size));
    }
    return bytes;
}

// A pipe whose write end the helper program inherits and writes its arguments to.
class RecordingPipe {
public:
    RecordingPipe() {
        // Both ends start as close-on-exec and the flag is then cleared on the write end alone, so
        // the helper inherits only that one and finds its number in VQ_RECORD_FD.
        EXPECT_EQ(::pipe2(ends_, O_CLOEXEC), 0);
        ::fcntl(ends_[1], F_SETFD, 0);
        ::setenv("VQ_RECORD_FD", std::to_string(ends_[1]).c_str(), 1);
    }
    ~RecordingPipe() {
        ::unsetenv("VQ_RECORD_FD");
        ::close(ends_[0]);
        ::close(ends_[1]);
    }
    // What the helper wrote, once it has exited.
    std::string recorded() {
        ::unsetenv("VQ_RECORD_FD");
        ::close(ends_[1]);
        // Keeps the destructor from closing a descriptor number that may since have been given to
        // something else.
        ends_[1] = -1;
        // This process's own write end had to be closed first; while it stayed open, no end of
        // file would come and the read would stop only at its timeout.
        return readToEnd(ends_[0]);
    }

private:
    int ends_[2] = {-1, -1};
};

TEST(ProcessWait, AnswersForMissingRunningAndEndedProcesses) {
    // Zero and negative numbers mean process groups to calls such as kill and waitpid, so they
    // must not be taken as a process. INT_MAX is above any pid Linux hands out.
    EXPECT_EQ(Process::waitForExit(0, 10ms), Process::WaitResult::NotFound);
    EXPECT_EQ(Process::waitForExit(-3, 10ms), Process::WaitResult::NotFound);
    EXPECT_EQ(Process::waitForExit(INT_MAX, 10ms), Process::WaitResult::NotFound);

    // In this mode the helper blocks reading its input, so it surely outlives the 20 ms wait and
    // ends only once closeInput is called.
    ostest::ChildProcess child({"wait-input"});
    EXPECT_EQ(Process::waitForExit(child.pid(), 20ms), Process::WaitResult::TimedOut);
    child.closeInput();
    EXPECT_EQ(Process::waitForExit(child.pid(), 10s), Process::WaitResult::Exited);
    int status = 0;
    // With WNOHANG, waitpid returns the pid only if the ended child is still unreaped, which shows
    // that waitForExit left the status for its parent to collect.
    ASSERT_EQ(::waitpid(child.pid(), &status, WNOHANG), child.pid()) << "ended but not yet reaped";
}

TEST(ProcessSelf, KnowsItsOwnProgramFileAndFolder) {
    std::filesystem::path self = Process::executablePath();
    EXPECT_EQ(self.filename(), "os_tests");
    EXPECT_TRUE(std::filesystem::is_regular_file(self));
    EXPECT_EQ(Process::executableFolder(), self.parent_path());
}

// A program rebuilt while it runs restarts as the new build; one removed for good keeps its link's name,
// whose start then fails.
TEST(ProcessSelf, AProgramFileReplacedSinceTheStartIsTheNewOne) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("vqproc-" + std::to_string(::getpid()));
    // "gone" exists but is a folder, so finding something under the shortened name is not enough:
    // it has to be a regular file.
    std::filesystem::create_directories(folder / "gone");
    const std::filesystem::path rebuilt = folder / "vqclient";
    std::FILE* file = std::fopen(rebuilt.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    struct Case {
        std::filesystem::path link;
        std::filesystem::path expected;
    };
    // Linux adds " (deleted)" to the link of a running program whose file was unlinked. "vqclient
    // (deleted)" loses the suffix because vqclient exists; "removed" and "gone" keep it because no
    // such file is there; the bare suffix stays because nothing would be left of the name.
    const Case cases[] = {
        {rebuilt.string() + " (deleted)", rebuilt},
        {rebuilt, rebuilt},
        {(folder / "removed").string() + " (deleted)", (folder / "removed").string() + " (deleted)"},
        {(folder / "gone").string() + " (deleted)", (folder / "gone").string() + " (deleted)"},
        {" (deleted)", " (deleted)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Process::programFileOf(c.link), c.expected) << c.link;
    std::filesystem::remove_all(folder);
}

TEST(ProcessSpawn, PassesEveryArgumentUnchangedWithoutAShell) {
    // A shell would split, expand or drop these; here each must arrive as exactly one line, the
    // empty one as a blank line.
    const std::vector<std::string> args = {"/processID:1234", "two words", "a;b|c", "$(touch x)", "'\"", ""};
    RecordingPipe pipe;
    std::string error;
    pid_t pid = Process::spawn(OS_TEST_HELPER, args, &error);
    ASSERT_GT(pid, 0) << error;
    int status = 0;
    // Waiting before reading works because these few bytes fit in the pipe's buffer, so the helper
    // can't block on its write.
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    std::string expected;
    for (const std::string& arg : args) {
        expected += arg + "\n";
    }
    EXPECT_EQ(pipe.recorded(), expected);
}

// Secrets go to a child in its environment, where other users cannot read them as they can its arguments.
TEST(ProcessSpawn, GivesTheChildItsEnvironmentAndWorkingFolder) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path();
    ::setenv("VQ_TOKEN", "inherited", 1);
    ostest::RecordedStart recorded(folder / ("spawn-record-" + std::to_string(::getpid())));
    std::string error;
    // VQ_TOKEN is "inherited" in this process at this moment. The helper records every matching
    // entry it finds, so a single t0k line shows that the given value replaced the inherited one
    // instead of standing beside it.
    const pid_t pid = Process::spawn(
        OS_TEST_HELPER, {"a=1"}, {.environment = {"VQ_TOKEN=t0k", "VQ_COOKIE=sc1=t0k"}, .workingFolder = folder},
        &error);
    ::unsetenv("VQ_TOKEN");
    ASSERT_GT(pid, 0) << error;
    std::vector<std::string> lines = recorded.lines();
    EXPECT_EQ(Process::waitForExitStatus(pid), 0);
    // The helper lists variables in whatever order its environment has them; sorting gives arg,
    // cwd, env, with VQ_COOKIE before VQ_TOKEN.
    std::sort(lines.begin(), lines.end());
    // getcwd reports a path without symbolic links, so the expected folder has to be resolved too.
    const std::vector<std::string> expected = {"arg:a=1", "cwd:" + std::filesystem::canonical(folder).string(),
                                               "env:VQ_COOKIE=sc1=t0k", "env:VQ_TOKEN=t0k"};
    EXPECT_EQ(lines, expected);
}

// Only our own child is asked to end, and only while it has not been reaped.
TEST(ProcessSpawn, AChildRunsUntilItIsAskedToEnd) {
    ostest::RecordedStart recorded(std::filesystem::temp_directory_path() /
                                       ("linger-record-" + std::to_string(::getpid())),
                                   true);
    std::string error;
    const pid_t pid = Process::spawn(OS_TEST_HELPER, {}, {}, &error);
    ASSERT_GT(pid, 0) << error;
    // The record appears only after the helper is up and has written it, so the child is known to
    // be running its own code before it is signalled.
    ASSERT_FALSE(recorded.lines().empty());
    EXPECT_TRUE(Process::isChildRunning(pid));
    EXPECT_TRUE(Process::terminateChild(pid));
    EXPECT_EQ(Process::waitForExit(pid, 10s), Process::WaitResult::Exited);
    EXPECT_FALSE(Process::isChildRunning(pid));
    EXPECT_FALSE(Process::terminateChild(pid));
    // The parent process is alive but is not a child of this one, so being alive is not enough to
    // count.
    EXPECT_FALSE(Process::isChildRunning(::getppid()));
}

TEST(ProcessSpawn, MissingProgramIsAClearFailure) {
    for (const char* program : {"/nonexistent/program", "no-such-program-anywhere"}) {
        std::string error;
        // The failure must come from spawn itself, not as the pid of a child that then fails to
        // run the program.
        EXPECT_EQ(Process::spawn(program, {}, &error), -1) << program;
        EXPECT_NE(error.find(program), std::string::npos) << error;
    }
}

TEST(ProcessRestart, RunsThisProgramWithTheGivenArguments) {
    int ends[2];
    ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
    // Output 1 is saved and pointed at the pipe just for the restart. The copy dup2 makes does not
    // carry O_CLOEXEC, so the restarted program inherits it.
    int savedOutput = ::dup(1);
    ::dup2(ends[1], 1);
    std::string error;
    // Listing only prints names and ends. Without it the new process would run this very test and
    // restart itself again.
    pid_t pid = Process::restartSelf(
        {"--gtest_list_tests", "--gtest_filter=ProcessRestart.RunsThisProgramWithTheGivenArguments"}, &error);
    ::dup2(savedOutput, 1);
    ::close(savedOutput);
    ::close(ends[1]);
    ASSERT_GT(pid, 0) << error;
    // All of this process's copies of the write end are gone by now, so the child's exit brings
    // the end of file.
    std::string listed = readToEnd(ends[0]);
    ::close(ends[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    // GoogleTest lists a suite name with a dot, then its tests indented by two spaces.
    EXPECT_NE(listed.find("ProcessRestart.\n  RunsThisProgramWithTheGivenArguments\n"), std::string::npos)
        << listed;
    EXPECT_EQ(listed.find("ProcessWait"), std::string::npos) << "the filter argument was lost";
}

TEST(ProcessOpen, HandsTheTargetAsTheOpenersOnlyArgument) {
    for (const std::string& target :
         std::vector<std::string>{"https://example.test/a?b=1&c=2", "/tmp/a file; rm -rf x.pdf"}) {
        RecordingPipe pipe;
        std::string error;
        ASSERT_TRUE(Process::openWithDefaultProgram(target, &error, OS_TEST_HELPER)) << error;
        // No pid comes back from openWithDefaultProgram, so the end of file on the pipe serves as
        // the wait for the opener. One recorded line means the target was one argument.
        EXPECT_EQ(pipe.recorded(), target + "\n");
    }
}

// The opener starts whether or not the desktop has a program for the target: only its end tells.
TEST(ProcessOpen, AnOpenerThatEndsInFailureIsHeardOfAndASuccessIsNot) {
    struct Case {
        const char* opener;
        int heard;  // -1: nothing
    };
    const Case cases[] = {{"/bin/false", 1}, {"/bin/true", -1}};
    for (const Case& c : cases) {
        std::promise<int> ended;
        std::future<int> heard = ended.get_future();
        std::string error;
        ASSERT_TRUE(Process::openWithDefaultProgram("/tmp/notes.pdf", &error, c.opener,
                                                    [&ended](int code) { ended.set_value(code); }))
            << error;
        if (c.heard < 0) {
            // A successful end is reaped without a word: the same opener failing is heard at once.
            std::promise<int> failed;
            std::future<int> later = failed.get_future();
            ASSERT_TRUE(Process::openWithDefaultProgram("/tmp/notes.pdf", &error, "/bin/false",
                                                        [&failed](int code) { failed.set_value(code); }));
            ASSERT_EQ(later.wait_for(10s), std::future_status::ready);
            EXPECT_EQ(heard.wait_for(0s), std::future_status::timeout) << c.opener;
            continue;
        }
        ASSERT_EQ(heard.wait_for(10s), std::future_status::ready) << c.opener;
        EXPECT_EQ(heard.get(), c.heard) << c.opener;
    }
}

TEST(ProcessOpen, RefusesTargetsTheOpenerWouldMisread) {
    // A leading dash would be read as an option. The explicit length 3 keeps the NUL inside the
    // text; without it the string would stop at "a".
    for (const std::string& target :
         {std::string(), std::string("--help"), std::string("-x"), std::string("a\0b", 3)}) {
        std::string error;
        EXPECT_FALSE(Process::openWithDefaultProgram(target, &error, OS_TEST_HELPER)) << target;
        EXPECT_FALSE(error.empty());
    }
}

TEST(ProcessOsVersion, MajorDotMinorFromTheKernelRelease) {
    struct Case {
        const char* release;
        const char* expected;
    };
    // Only the first two numbers count: "6.1.0-18-amd64" gives 6.1. A missing or non-numeric minor
    // becomes 0, and a text with no leading number gives 0.0.
    const Case cases[] = {
        {"6.1.0-18-amd64", "6.1"},
        {"5.10", "5.10"},
        {"4.19-rc1", "4.19"},
        {"6", "6.0"},
        {"6.x", "6.0"},
        {"", "0.0"},
        {"linux", "0.0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Process::osVersionFromRelease(c.release), c.expected) << c.release;
    }
    const std::string running = Process::osVersion();
    // A value already in major.minor form parses to itself, which checks the form on any kernel.
    // "0.0" would pass this too, so it is ruled out separately.
    EXPECT_EQ(Process::osVersionFromRelease(running), running);
    EXPECT_NE(running, "0.0");
}

}  // namespace
