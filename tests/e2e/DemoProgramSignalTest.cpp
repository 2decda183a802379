// The student program as a process of its own against the demo platform: accounts signed in one after
// another in one run, then the signal a log-out of the desktop sends.
#include "os/SingleInstance.h"
#include "os/UserFolders.h"
#include "testing/ChildProgram.h"
#include "testing/DemoPlatform.h"
#include "testing/TempHome.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace std::chrono_literals;

constexpr const char* kDataFolder = "vqstudent";
constexpr const char* kIdentifier = "dar.od.vqshell.student";
constexpr auto kSignInTime = 60s;

struct Account {
    const char* loginName;
    int64_t userId;
};

class DemoProgramSignal : public ::testing::Test {
protected:
    // Headless and without a desktop session, whatever an earlier test of the run started: the program's
    // own process has no leak suppressions for the desktop's libraries.
    DemoProgramSignal() {
        for (const char* name : kDesktopVariables) {
            const char* value = std::getenv(name);
            saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(name);
        }
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        platform.pointClientAt(home.dataRoot(), kDataFolder);
    }
    ~DemoProgramSignal() override {
        unsetenv("SDL_VIDEODRIVER");
        for (const auto& [name, value] : saved_)
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
    }

    // A one-time code that signs the account in from a start link.
    std::string loginLink(const Account& account) {
        const std::string code = std::string("signal-test-") + account.loginName;
        EXPECT_TRUE(platform.db().run("INSERT OR REPLACE INTO auth_codes (code, user_id) VALUES (?, ?)",
                                      {code, account.userId}));
        return std::string("vqstudent://lobby?action=login&_loginName_=") + account.loginName +
               "&_authCode_=" + code;
    }
    // Signed in and at home: the client has logged in to the platform's IM server as the account.
    bool signedIn(vqtest::ChildProgram& client, const Account& account) {
        const auto deadline = std::chrono::steady_clock::now() + kSignInTime;
        while (platform.server().im().loginsOf(account.userId) == 0) {
            if (std::chrono::steady_clock::now() > deadline || !client.readFor(20ms))
                return false;
        }
        return true;
    }
    // Hands the running client a link, as the program that started it.
    bool handOver(const std::string& link) {
        os::SingleInstance::Request request;
        request.text = link;
        return os::SingleInstance::send(os::UserFolders::runtimeDir(), kIdentifier, request, 10s).delivery ==
               os::SingleInstance::Delivery::Taken;
    }

    static constexpr const char* kDesktopVariables[] = {"DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS"};
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
    vqtest::TempHome home;
    vqtest::DemoPlatform platform;
};

// Each account's session left workers and timers behind it; the signal's quit outlives none of what they
// still reach.
TEST_F(DemoProgramSignal, ThreeAccountsOneAfterAnotherThenSigtermQuitsCleanly) {
    ASSERT_TRUE(platform.started());
    const Account accounts[] = {{"pupil01", 2001}, {"teacher.wang", 1001}, {"pupil02", 2002}};
    vqtest::ChildProgram client(VQ_STUDENT_SHELL, {loginLink(accounts[0])});
    ASSERT_TRUE(signedIn(client, accounts[0])) << client.output();
    for (const Account& next : {accounts[1], accounts[2]}) {
        ASSERT_TRUE(handOver(loginLink(next))) << client.output();
        ASSERT_TRUE(signedIn(client, next)) << next.loginName << client.output();
    }
    ASSERT_EQ(kill(client.pid(), SIGTERM), 0);
    EXPECT_EQ(client.waitForExit(60s), 0) << client.output();
    EXPECT_NE(client.output().find("signal 15: quitting"), std::string::npos) << client.output();
    EXPECT_EQ(client.output().find("AddressSanitizer"), std::string::npos) << client.output();
}

}  // namespace
