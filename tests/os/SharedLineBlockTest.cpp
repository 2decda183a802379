/*
 * Checks a block of shared memory into which several processes write lines and which one owner
 * empties. The first to open a set of names holds the lock file and is the owner; later openers
 * can write but not drain. The tests follow lines from write to drain across handles and forked
 * processes, and force unusual states through setUsedForTest and lockForTest. The fixture gives
 * each test its own names and removes the shared objects afterwards.
 */
#include "os/SharedLineBlock.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using os::SharedLineBlock;

class SharedLineBlockTest : public ::testing::Test {
protected:
    SharedLineBlockTest() {
        // Together with the pid this keeps names apart between tests of one run and between runs
        // at the same time.
        static int serial = 0;
        const std::string base =
            "/quillan-test-" + std::to_string(::getpid()) + "-" + std::to_string(++serial);
        // substr(1) drops the leading slash that the shared memory names need:
        // "/quillan-test-41-1" gives the folder "shared-line-quillan-test-41-1".
        folder = std::filesystem::temp_directory_path() / ("shared-line-" + base.substr(1));
        // The "run" folder is not created here, so open has to make it; the first test checks its
        // mode.
        names = SharedLineBlock::Names{base, base + "-mutex", folder / "run" / "block.lock"};
    }
    ~SharedLineBlockTest() override {
        ::shm_unlink(names.block.c_str());
        ::shm_unlink(names.mutex.c_str());
        std::filesystem::remove_all(folder);
    }
    // Runs body in a child process; true when it ended with status 0.
    template <typename Body>
    bool inChild(Body body) {
        pid_t child = ::fork();
        // _exit skips the fixture's destructor, which would otherwise unlink the shared objects
        // while the parent still uses them.
        if (child == 0)
            ::_exit(body() ? 0 : 1);
        int status = 0;
        ::waitpid(child, &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    std::filesystem::path folder;
    SharedLineBlock::Names names;
};

TEST_F(SharedLineBlockTest, AnotherProcessWritesLinesTheOwnerDrains) {
    SharedLineBlock owner;
    std::string error;
    ASSERT_TRUE(owner.open(names, &error)) << error;
    EXPECT_TRUE(owner.isOwner());
    EXPECT_EQ(std::filesystem::status(folder / "run").permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);

    // An expectation that failed inside the child would not reach the parent's results, so
    // everything is folded into one bool and returned as the exit status.
    EXPECT_TRUE(inChild([&] {
        SharedLineBlock writer;
        std::string childError;
        return writer.open(names, &childError) && !writer.isOwner() &&
               writer.write(R"({"type":7})", 2000ms) && writer.write(R"({"type":9})", 2000ms);
    }));
    std::vector<std::string> lines;
    ASSERT_TRUE(owner.drain(&lines, 10ms));
    EXPECT_EQ(lines, (std::vector<std::string>{R"({"type":7})", R"({"type":9})"}));
    EXPECT_EQ(owner.used(), 0u);
}

TEST_F(SharedLineBlockTest, OnlyTheOwnerDrains) {
    SharedLineBlock owner;
    std::string error;
    ASSERT_TRUE(owner.open(names, &error)) << error;
    SharedLineBlock second;
    ASSERT_TRUE(second.open(names, &error)) << error;
    EXPECT_FALSE(second.isOwner()) << "the lock file is held";
    ASSERT_TRUE(second.write("line", 100ms));
    std::vector<std::string> lines;
    EXPECT_FALSE(second.drain(&lines, 10ms));
    // Four characters and a line feed make 5, and the refused drain has left them in place.
    EXPECT_EQ(owner.used(), 5u);
}

TEST_F(SharedLineBlockTest, ALineFitsOnlyWithItsLineFeed) {
    SharedLineBlock block;
    std::string error;
    ASSERT_TRUE(block.open(names, &error)) << error;
    // The line feed counts too: 4194290 + 9 + 1 = 4194300 still fits, while a length of 10 gives
    // 4194301 and is refused.
    struct {
        uint32_t used;
        std::size_t length;
        bool accepted;
    } const cases[] = {
        {4194290, 10, false},
        {4194290, 9, true},
        {0, SharedLineBlock::kUsable - 1, true},
        {0, SharedLineBlock::kUsable, false},
        // A count past the block writes nothing, whatever it says.
        {4194301, 1, false},
        {0xffffffffu, 1, false},
    };
    for (const auto& c : cases) {
        block.setUsedForTest(c.used);
        EXPECT_EQ(block.write(std::string(c.length, 'x'), 100ms), c.accepted) << c.used << " " << c.length;
        // A refused write leaves the count as it was, even a corrupt one; putting that right is
        // left to drain.
        EXPECT_EQ(block.used(), c.accepted ? c.used + c.length + 1 : c.used) << c.used << " " << c.length;
    }
}

TEST_F(SharedLineBlockTest, ACorruptCountEmptiesTheBlockAndACutLineIsDropped) {
    SharedLineBlock block;
    std::string error;
    ASSERT_TRUE(block.open(names, &error)) << error;
    block.setUsedForTest(SharedLineBlock::kUsable + 1);
    std::vector<std::string> lines;
    bool corrupt = false;
    // Drain still succeeds on a corrupt count; the flag is what tells the caller that lines were
    // lost.
    ASSERT_TRUE(block.drain(&lines, 10ms, &corrupt));
    EXPECT_TRUE(corrupt);
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(block.used(), 0u);

    ASSERT_TRUE(block.write("whole", 100ms));
    ASSERT_TRUE(block.write("cut", 100ms));
    block.setUsedForTest(block.used() - 1);  // the last line loses its line feed
    // "whole" and "cut" take 6 + 4 = 10 bytes, now counted as 9. The flag is still true from the
    // earlier drain, so this call has to clear it itself.
    ASSERT_TRUE(block.drain(&lines, 10ms, &corrupt));
    EXPECT_FALSE(corrupt);
    EXPECT_EQ(lines, std::vector<std::string>{"whole"});
}

TEST_F(SharedLineBlockTest, ALaterOwnerFindsTheLinesWrittenMeanwhile) {
    std::string error;
    {
        SharedLineBlock first;
        ASSERT_TRUE(first.open(names, &error)) << error;
        ASSERT_TRUE(first.isOwner());
        SharedLineBlock writer;
        ASSERT_TRUE(writer.open(names, &error));
        ASSERT_TRUE(writer.write("kept", 100ms));
    }
    // Both handles are closed by now, so the line survives only if closing leaves the shared
    // memory in place.
    SharedLineBlock next;
    ASSERT_TRUE(next.open(names, &error)) << error;
    EXPECT_TRUE(next.isOwner()) << "the old owner let the lock file go";
    std::vector<std::string> lines;
    ASSERT_TRUE(next.drain(&lines, 10ms));
    EXPECT_EQ(lines, std::vector<std::string>{"kept"});
}

TEST_F(SharedLineBlockTest, AMutexLeftLockedByADeadProcessIsTakenOver) {
    SharedLineBlock owner;
    std::string error;
    ASSERT_TRUE(owner.open(names, &error)) << error;
    // The child dies holding the mutex: its write waits for a lock it will never give back.
    EXPECT_FALSE(inChild([&] {
        SharedLineBlock writer;
        std::string childError;
        // The result is expected to be false, so a failed open returns true to make the test fail.
        if (!writer.open(names, &childError))
            return true;
        // The _exit that follows skips the writer's destructor, so the mutex stays locked by a
        // process that no longer exists.
        writer.lockForTest();
        ::_exit(3);
        return true;
    }));
    EXPECT_TRUE(owner.write("after", 2000ms));
    std::vector<std::string> lines;
    ASSERT_TRUE(owner.drain(&lines, 10ms));
    EXPECT_EQ(lines, std::vector<std::string>{"after"});
}

}  // namespace
