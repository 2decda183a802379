#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace ostest {

using namespace std::chrono_literals;

// The test helper program running as a child, with its input and output on pipes. A child still running
// when this goes is killed and reaped.
class ChildProcess {
public:
    explicit ChildProcess(const std::vector<std::string>& args, const std::string& program = OS_TEST_HELPER);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return pid_; }
    // The next line the child wrote, without its newline; nullopt when none came in time or output ended.
    std::optional<std::string> readLine(std::chrono::milliseconds timeout = 10s);
    void closeInput();
    // The wait status once the child has ended, nullopt when it still runs after `timeout`.
    std::optional<int> wait(std::chrono::milliseconds timeout = 10s);
    void kill();

private:
    pid_t pid_ = -1;
    int input_ = -1;
    int output_ = -1;
    std::string buffered_;
    std::optional<int> status_;
};

}  // namespace ostest
