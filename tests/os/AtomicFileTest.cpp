/*
 * Exercises whole-file replacement on a real folder, through the three results a write can give:
 * Written, AlreadyExists and Failed. Besides the result, the tests compare the contents and list
 * the folder, since a write that leaves a temporary file behind would otherwise go unnoticed.
 */
#include "os/AtomicFile.h"

#include "testing/TempHome.h"
#include "tests/os/FileMode.h"

#include <gtest/gtest.h>

namespace {

using os::AtomicFile;

class AtomicFileTest : public vqtest::TempHomeTest {
protected:
    // Every name in the folder, so that left-over temporary files show.
    std::set<std::string> namesIn(const std::filesystem::path& folder) {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }
};

TEST_F(AtomicFileTest, ReplacesTheWholeFileWithTheGivenMode) {
    const auto folder = home.root() / "files";
    std::filesystem::create_directory(folder);
    std::string error;
    // The second text is shorter, 6 bytes after 26, so a write over the old file without cutting
    // it would leave a tail of the first.
    for (const std::string& bytes : std::vector<std::string>{"first version, rather long", "second"}) {
        ASSERT_EQ(AtomicFile::write(folder / "a.json", bytes, 0600, AtomicFile::Replace::Always, &error),
                  AtomicFile::Result::Written)
            << error;
        EXPECT_EQ(home.readFile("files/a.json"), bytes);
    }
    EXPECT_EQ(ostest::modeOf(folder / "a.json"), 0600u);
    EXPECT_EQ(namesIn(folder), std::set<std::string>{"a.json"});
}

TEST_F(AtomicFileTest, OnlyIfMissingKeepsAnExistingFile) {
    std::string error;
    const auto path = home.root() / "key";
    EXPECT_EQ(AtomicFile::write(path, "one", 0600, AtomicFile::Replace::OnlyIfMissing, &error),
              AtomicFile::Result::Written);
    // An existing file is a result of its own here, not a failure, and its contents stay "one".
    EXPECT_EQ(AtomicFile::write(path, "two", 0600, AtomicFile::Replace::OnlyIfMissing, &error),
              AtomicFile::Result::AlreadyExists);
    EXPECT_EQ(home.readFile("key"), "one");
}

TEST_F(AtomicFileTest, FailedWriteKeepsTheOldContentsAndLeavesNoTemporaryFile) {
    std::string error;
    EXPECT_EQ(
        AtomicFile::write(home.root() / "missing" / "a", "x", 0600, AtomicFile::Replace::Always, &error),
        AtomicFile::Result::Failed);
    EXPECT_NE(error.find("missing"), std::string::npos) << error;

    // The target is a directory with something in it, which a file can't be renamed over. The
    // write therefore fails although the folder around it exists.
    const auto folder = home.root() / "blocked";
    std::filesystem::create_directories(folder / "target" / "inside");
    // The text of the first failure is still in here and would satisfy the check for a message
    // below.
    error.clear();
    EXPECT_EQ(AtomicFile::write(folder / "target", "x", 0600, AtomicFile::Replace::Always, &error),
              AtomicFile::Result::Failed);
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(std::filesystem::is_directory(folder / "target" / "inside"));
    EXPECT_EQ(namesIn(folder), std::set<std::string>{"target"});
}

}  // namespace
