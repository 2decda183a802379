#include "testing/FfmpegProgram.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <string>

namespace {

// The ffmpeg program reads keys from its standard input ('c' takes a whole line as a filter command, 'd' a
// debug level, 'q' quits), so a run that inherits a terminal or a pipe would eat what was typed there and act
// on it. The input left in the pipe shows the program never read it.
TEST(FfmpegProgram, LeavesTheCallersStandardInputUnread) {
    const std::string typed = "c\nStrings.a is given twice\nq";
    int ends[2];
    ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
    ASSERT_EQ(::write(ends[1], typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));
    ::close(ends[1]);
    const int savedInput = ::dup(STDIN_FILENO);
    ASSERT_GE(savedInput, 0);
    ASSERT_EQ(::dup2(ends[0], STDIN_FILENO), STDIN_FILENO);

    const bool ran =
        vqtest::RunFfmpeg({"-f", "lavfi", "-i", "testsrc=size=64x48:rate=10", "-t", "1", "-f", "null", "-"});

    ::dup2(savedInput, STDIN_FILENO);
    ::close(savedInput);
    EXPECT_TRUE(ran);
    std::string left(typed.size() + 1, '\0');
    const ssize_t read = ::read(ends[0], left.data(), left.size());
    ::close(ends[0]);
    EXPECT_EQ(left.substr(0, read > 0 ? read : 0), typed);
}

}  // namespace
