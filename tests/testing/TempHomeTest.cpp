/*
 * Checks that a TempHome redirects the user's folders into a new directory of its own while it
 * lives, then deletes that directory and restores the environment.
 */
#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

TEST(TempHome, PointsEveryUserFolderIntoAFreshRootAndRestoresThem) {
    const char* before = std::getenv("HOME");
    // Copied into a string, because the pointer from getenv() may not stay valid once the
    // environment changes.
    std::string homeBefore = before ? before : "";
    std::filesystem::path root;
    {
        vqtest::TempHome home;
        root = home.root();
        EXPECT_EQ(std::getenv("QUILLAN_HOME"), home.dataRoot().string());
        for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"}) {
            std::filesystem::path value = std::getenv(name);
            // Searching backwards from position 0 can match only at the start, so a result of 0
            // means the folder lies under the root.
            EXPECT_EQ(value.string().rfind(root.string(), 0), 0u) << name;
            EXPECT_TRUE(std::filesystem::is_directory(value)) << name;
        }
        // The root is fresh, so writeFile() has to create a/b first.
        home.writeFile("a/b/c.txt", "bytes");
        EXPECT_EQ(home.readFile("a/b/c.txt"), "bytes");
    }
    EXPECT_FALSE(std::filesystem::exists(root));
    const char* after = std::getenv("HOME");
    EXPECT_EQ(after ? after : "", homeBefore);
}

TEST(TempHome, TwoHomesNeverShareAFolder) {
    vqtest::TempHome first;
    vqtest::TempHome second;
    EXPECT_NE(first.root(), second.root());
}

}  // namespace
