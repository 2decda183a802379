#include "os/CrashHandler.h"

#include "testing/TempHome.h"
#include "tests/os/FileMode.h"
#include "tests/os/ChildProcess.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

namespace {

using ostest::ChildProcess;

int deathSignal(std::optional<int> status) {
    return status && WIFSIGNALED(*status) ? WTERMSIG(*status) : 0;
}

class CrashHandlerTest : public vqtest::TempHomeTest {};

TEST_F(CrashHandlerTest, CrashWritesAReportAndTheProcessStillDiesOfItsSignal) {
    struct Case {
        const char* how;
        int signal;
        const char* named;
    };
    const Case cases[] = {
        {"segv", SIGSEGV, "signal: 11 (SIGSEGV)"},     {"bus", SIGBUS, "signal: 7 (SIGBUS)"},
        {"fpe", SIGFPE, "signal: 8 (SIGFPE)"},         {"abort", SIGABRT, "signal: 6 (SIGABRT)"},
        {"overflow", SIGSEGV, "signal: 11 (SIGSEGV)"},
    };
    for (const Case& c : cases) {
        const std::string name = std::string(c.how) + ".dmp";
        ChildProcess crashing({"crash", c.how, (home.root() / name).string()});
        EXPECT_EQ(deathSignal(crashing.wait()), c.signal) << c.how;
        const std::string report = home.readFile(name);
        EXPECT_NE(report.find(c.named), std::string::npos) << c.how << "\n" << report;
        EXPECT_NE(report.find("backtrace:\n"), std::string::npos) << c.how;
        EXPECT_NE(report.find("os_test_helper"), std::string::npos) << "frames of the crashed program\n"
                                                                    << report;
        EXPECT_EQ(ostest::modeOf(home.root() / name), 0600u) << "reports may hold private data";
    }
}

TEST_F(CrashHandlerTest, ACrashRecordNamesTimeSignalAddressesAndFrames) {
    for (const char* how : {"segv", "abort", "overflow"}) {
        const std::string record = std::string(how) + ".json";
        ChildProcess crashing(
            {"crash", how, (home.root() / "report.dmp").string(), (home.root() / record).string()});
        crashing.wait();
        const std::string text = home.readFile(record);
        for (const char* member : {"{\"time\":", ",\"code\":", ",\"eip\":", ",\"esp\":", ",\"stack\":\"0x"})
            EXPECT_NE(text.find(member), std::string::npos) << how << " " << member << "\n" << text;
        EXPECT_EQ(text.back(), '}') << how;
        EXPECT_EQ(text.find("\"time\":0,"), std::string::npos) << how;
        EXPECT_EQ(ostest::modeOf(home.root() / record), 0600u);
        // The addresses are the low 32 bits, the texts are plain JSON.
        const size_t eip = text.find("\"eip\":") + 6;
        EXPECT_LE(std::stoull(text.substr(eip, text.find(',', eip) - eip)), 0xffffffffULL) << how;
        EXPECT_EQ(text.find_first_of("\t\r\n"), std::string::npos) << how;
    }
    EXPECT_NE(home.readFile("segv.json").find("\"code\":11"), std::string::npos);
    EXPECT_NE(home.readFile("abort.json").find("\"code\":6"), std::string::npos);
}

TEST_F(CrashHandlerTest, WithoutAPathTheReportGoesBesideTheProgram) {
    const auto program = home.root() / "bin" / "os_test_helper";
    std::filesystem::create_directories(program.parent_path());
    std::filesystem::copy_file(OS_TEST_HELPER, program);
    ChildProcess crashing({"crash", "segv", "-"}, program.string());
    EXPECT_EQ(deathSignal(crashing.wait()), SIGSEGV);
    EXPECT_NE(home.readFile("bin/CrashDumpFile.dmp").find("SIGSEGV"), std::string::npos);
}

TEST_F(CrashHandlerTest, UnwritableReportPathLeavesTheCrashAsItWas) {
    const auto path = home.root() / "no-such-folder" / "crash.dmp";
    ChildProcess crashing({"crash", "segv", path.string()});
    EXPECT_EQ(deathSignal(crashing.wait()), SIGSEGV);
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(CrashHandler, RefusesAPathLongerThanTheSystemAllows) {
    std::string error;
    EXPECT_FALSE(os::CrashHandler::install(std::string(5000, 'a'), &error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
