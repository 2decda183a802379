/*
 * Tells helper programs through environment variables to record their start in a file, then waits
 * for that file and reads it. The variables are process-wide, so two live objects would overwrite
 * each other's.
 */
#include "tests/os/RecordedStart.h"

#include <cstdlib>
#include <fstream>
#include <thread>

namespace ostest {

RecordedStart::RecordedStart(std::filesystem::path file, bool linger) : file_(std::move(file)) {
    // A file left from an earlier run would be taken for the new helper's record.
    std::filesystem::remove(file_);
    ::setenv("VQ_RECORD_FILE", file_.c_str(), 1);
    if (linger) {
        ::setenv("VQ_RECORD_LINGER", "1", 1);
    }
}

RecordedStart::~RecordedStart() {
    ::unsetenv("VQ_RECORD_FILE");
    ::unsetenv("VQ_RECORD_LINGER");
}

std::vector<std::string> RecordedStart::lines(std::chrono::milliseconds timeout) const {
    // The helper renames its finished file into place, so a file that is there is whole.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!std::filesystem::exists(file_) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(2ms);
    }
    std::vector<std::string> lines;
    // After a timeout the file can't be opened, and the loop yields no lines.
    std::ifstream in(file_);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

}  // namespace ostest
