#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace ostest {

using namespace std::chrono_literals;

// While it lives, the helper programs started from this process write what they were started with
// (arguments, the secrets in its environment, working folder) to one file, and with `linger` keep running until a
// signal ends them.
class RecordedStart {
public:
    explicit RecordedStart(std::filesystem::path file, bool linger = false);
    ~RecordedStart();
    RecordedStart(const RecordedStart&) = delete;
    RecordedStart& operator=(const RecordedStart&) = delete;

    // The lines the started helper wrote ("arg:...", "env:NAME=value", "cwd:..."); empty when no helper
    // wrote within `timeout`.
    std::vector<std::string> lines(std::chrono::milliseconds timeout = 10s) const;

private:
    std::filesystem::path file_;
};

}  // namespace ostest
