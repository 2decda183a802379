#include "testing/VirtualDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace vqtest {

namespace {

// Xvfb writes its display number once it accepts connections; a server that has not done so by then
// is not coming up.
constexpr int kStartTimeoutMs = 20000;

class XvfbServer {
public:
    ~XvfbServer() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }

    bool start(const char* screen, std::string* why) {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) {
            *why = "no pipe for Xvfb";
            return false;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The child's end is its fd 3, the one -displayfd names.
        posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
        // A server left behind by a test that died must not hold the test runner's output open: ctest
        // would wait for it for ever.
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        // -noreset: clients come and go between tests, and a server that resets when the last one leaves
        // refuses the next for a moment.
        std::vector<std::string> args = {"Xvfb", "-displayfd", "3", "-nolisten", "tcp", "-noreset", "-screen", "0", screen};
        std::vector<char*> argv;
        for (std::string& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        int spawned = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (spawned != 0) {
            pid_ = -1;
            close(fds[0]);
            *why = "Xvfb is not installed";
            return false;
        }
        std::string number = readDisplayNumber(fds[0]);
        close(fds[0]);
        if (number.empty()) {
            *why = "Xvfb did not start";
            return false;
        }
        setenv("DISPLAY", (":" + number).c_str(), 1);
        unsetenv("WAYLAND_DISPLAY");
        return true;
    }

private:
    static std::string readDisplayNumber(int fd) {
        std::string number;
        pollfd readable{fd, POLLIN, 0};
        while (poll(&readable, 1, kStartTimeoutMs) == 1) {
            char c = 0;
            if (read(fd, &c, 1) != 1 || c == '\n')
                break;
            number += c;
        }
        return number;
    }

    pid_t pid_ = -1;
};

}  // namespace

bool VirtualDisplay::ensure(std::string* why, const char* screen) {
    static XvfbServer server;
    static std::string failure;
    static const bool started = server.start(screen, &failure);
    if (!started && why)
        *why = failure;
    return started;
}

void ExpectWithoutADisplay(const std::function<std::string()>& check) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            unsetenv("DISPLAY");
            unsetenv("WAYLAND_DISPLAY");
            const std::string failure = check();
            std::fputs(failure.c_str(), stderr);
            std::exit(failure.empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace vqtest

// GTK, GLib's type system, fontconfig, WebKit and the X libraries keep state for the whole process that they
// never free; leak checking would report it as lost.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libgtk-3.so\nleak:libgdk-3.so\nleak:libglib-2.0.so\nleak:libgobject-2.0.so\n"
           "leak:libgio-2.0.so\nleak:libfontconfig.so\nleak:libpango\nleak:libX11.so\nleak:libdbus-1.so\n"
           "leak:libwebkit2gtk-4.1.so\nleak:libjavascriptcoregtk-4.1.so\nleak:libsoup-3.0.so\n";
}
