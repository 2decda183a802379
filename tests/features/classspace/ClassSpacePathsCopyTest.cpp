/*
 * Checks on real files that copying into the class-space folder creates the folders it needs,
 * replaces an older file and refuses unsuitable sources and paths. Each test works in its own
 * temporary folder, which is emptied before it starts and removed after it.
 */
#include "features/classspace/vqClassSpacePaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A fresh folder of the test's own: "space" is the class-space folder, "picked.txt" the file to copy.
class ClassSpaceCopy : public ::testing::Test {
protected:
    // The folder carries the test's name, so tests do not share files, and leftovers of an aborted
    // run are removed first. The stream is a temporary that closes at the end of its statement, so
    // the bytes are on disk before a copy reads them.
    void SetUp() override {
        root = fs::path(::testing::TempDir()) /
               ("classspace-copy-" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(root);
        fs::create_directories(root / "space");
        std::ofstream(root / "picked.txt") << "new bytes";
    }
    void TearDown() override { fs::remove_all(root); }
    std::string base() const { return (root / "space").string(); }
    std::string source() const { return (root / "picked.txt").string(); }
    // A file that is missing reads as an empty string, so comparing with "new bytes" also proves
    // that the file exists.
    static std::string Read(const fs::path& path) {
        std::ifstream in(path);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    fs::path root;
};

TEST_F(ClassSpaceCopy, TheFileLandsWholeInFoldersMadeOnTheWay) {
    ASSERT_TRUE(vqClassSpacePaths::CopyInto(source(), base(), {"601", "Maths", "a.txt"}));
    EXPECT_EQ(Read(root / "space" / "601" / "Maths" / "a.txt"), "new bytes");
    std::ofstream(root / "space" / "601" / "Maths" / "a.txt") << "old";
    ASSERT_TRUE(vqClassSpacePaths::CopyInto(source(), base(), {"601", "Maths", "a.txt"}));
    EXPECT_EQ(Read(root / "space" / "601" / "Maths" / "a.txt"), "new bytes") << "the old file is replaced";
}

// Every refusal says so and leaves no file behind.
TEST_F(ClassSpaceCopy, WhatCannotBeCopiedSafelyIsRefused) {
    // These entries are the obstacles that the cases below run into, all of them inside "601".
    fs::create_directories(root / "space" / "601");
    std::ofstream(root / "space" / "601" / "plain") << "a file where a folder goes";
    fs::create_directories(root / "space" / "601" / "taken.txt");
    fs::create_directories(root / "outside");
    fs::create_directory_symlink(root / "outside", root / "space" / "601" / "link");
    struct Case {
        const char* name;
        std::string from;
        std::vector<std::string> components;
    } cases[] = {
        {"no components", source(), {}},
        {"no source", (root / "missing.txt").string(), {"601", "b.txt"}},
        {"a folder as source", (root / "space").string(), {"601", "b.txt"}},
        {"a file where a folder goes", source(), {"601", "plain", "b.txt"}},
        {"a link on the way", source(), {"601", "link", "b.txt"}},
        {"a folder as target", source(), {"601", "taken.txt"}},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(vqClassSpacePaths::CopyInto(c.from, base(), c.components)) << c.name;
    }
    // A false result is not enough: nothing may have been written through the link, no "b.txt" may
    // be left in "601", and the folder in the target's place must still be a folder.
    EXPECT_TRUE(fs::is_empty(root / "outside"));
    EXPECT_FALSE(fs::exists(root / "space" / "601" / "b.txt"));
    EXPECT_TRUE(fs::is_directory(root / "space" / "601" / "taken.txt"));
}

}  // namespace
