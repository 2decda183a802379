#include "os/UserFolders.h"

#include "testing/TempHome.h"
#include "tests/os/FileMode.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>

namespace {

using os::UserFolders;
using ostest::modeOf;

class UserFoldersTest : public vqtest::TempHomeTest {};

TEST_F(UserFoldersTest, RootsFollowTheEnvironment) {
    struct Case {
        std::map<std::string, std::optional<std::string>> environment;
        std::string data;
        std::string config;
        std::string runtime;
    };
    const std::string tmpRuntime = "/tmp/quillan-" + std::to_string(::geteuid());
    const Case cases[] = {
        {{{"QUILLAN_HOME", "/q"},
          {"XDG_DATA_HOME", "/d"},
          {"XDG_CONFIG_HOME", "/c"},
          {"XDG_RUNTIME_DIR", "/r"}},
         "/q",
         "/c/quillan",
         "/r/quillan"},
        {{{"QUILLAN_HOME", std::nullopt}, {"XDG_DATA_HOME", "/d"}}, "/d/quillan", "/c/quillan", "/r/quillan"},
        {{{"QUILLAN_HOME", ""}, {"XDG_DATA_HOME", std::nullopt}, {"HOME", "/h"}},
         "/h/.local/share/quillan",
         "/c/quillan",
         "/r/quillan"},
        {{{"QUILLAN_HOME", "relative"},
          {"XDG_DATA_HOME", "also/relative"},
          {"XDG_CONFIG_HOME", "rel"},
          {"XDG_RUNTIME_DIR", "rel"}},
         "/h/.local/share/quillan",
         "/h/.config/quillan",
         tmpRuntime},
        {{{"XDG_CONFIG_HOME", std::nullopt}, {"XDG_RUNTIME_DIR", std::nullopt}},
         "/h/.local/share/quillan",
         "/h/.config/quillan",
         tmpRuntime},
    };
    // Cases build on each other: each changes some variables and keeps the rest.
    for (const Case& c : cases) {
        for (const auto& [name, value] : c.environment) {
            if (value) {
                ::setenv(name.c_str(), value->c_str(), 1);
            } else {
                ::unsetenv(name.c_str());
            }
        }
        EXPECT_EQ(UserFolders::dataRoot(), c.data);
        EXPECT_EQ(UserFolders::configRoot(), c.config);
        EXPECT_EQ(UserFolders::runtimeDir(), c.runtime);
    }
}

TEST_F(UserFoldersTest, PicturesFolderIsTheUsersChoiceElseTheHomesPictures) {
    const std::string userHome = (home.root() / "home").string();
    const struct {
        const char* dirsFile;  // nullptr: no user-dirs.dirs
        std::string pictures;
    } cases[] = {
        {nullptr, userHome + "/Pictures"},
        {"XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", userHome + "/Bilder"},
        {"# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"/srv/photos/\"\n", "/srv/photos"},
        {"XDG_PICTURES_DIR=\"$HOME/\"\n", userHome + "/Pictures"},
        {"XDG_PICTURES_DIR=\"$HOME\"\n", userHome + "/Pictures"},
        {"XDG_PICTURES_DIR=\"relative/photos\"\n", userHome + "/Pictures"},
        {"XDG_PICTURES_DIR=\"$HOME/Photos\n", userHome + "/Pictures"},
        {"XDG_PICTURES_DIR=\"\"\n", userHome + "/Pictures"},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(home.root() / "config" / "user-dirs.dirs");
        if (c.dirsFile) {
            home.writeFile("config/user-dirs.dirs", c.dirsFile);
        }
        EXPECT_EQ(UserFolders::pictures(), c.pictures) << (c.dirsFile ? c.dirsFile : "no file");
    }
}

TEST_F(UserFoldersTest, CreateMakesEveryMissingFolderPrivate) {
    std::string error;
    const std::filesystem::path deep = home.root() / "new" / "deeper" / "deepest";
    ASSERT_TRUE(UserFolders::create(deep, &error)) << error;
    for (const auto& folder : {home.root() / "new", home.root() / "new" / "deeper", deep}) {
        EXPECT_EQ(modeOf(folder), 0700u) << folder;
    }
    EXPECT_TRUE(UserFolders::create(deep, &error)) << "an existing folder is fine";

    home.writeFile("blocker", "a file");
    EXPECT_FALSE(UserFolders::create(home.root() / "blocker" / "inside", &error));
    EXPECT_NE(error.find("blocker"), std::string::npos) << error;
}

TEST_F(UserFoldersTest, EnsurePrivateAcceptsOnlyThisUsersOwnFolder) {
    std::string error;
    const auto missing = home.root() / "missing" / "private";
    EXPECT_TRUE(UserFolders::ensurePrivate(missing, &error)) << error;
    EXPECT_EQ(modeOf(missing), 0700u);

    const auto open = home.root() / "open";
    std::filesystem::create_directory(open);
    std::filesystem::permissions(open, std::filesystem::perms::all);
    EXPECT_TRUE(UserFolders::ensurePrivate(open, &error)) << error;
    EXPECT_EQ(modeOf(open), 0700u);

    const auto link = home.root() / "link";
    std::filesystem::create_directory_symlink(open, link);
    EXPECT_FALSE(UserFolders::ensurePrivate(link, &error));
    EXPECT_FALSE(UserFolders::ensurePrivate(home.writeFile("file", "x"), &error));

    if (::geteuid() == 0) {
        const auto foreign = home.root() / "foreign";
        std::filesystem::create_directory(foreign);
        ASSERT_EQ(::chown(foreign.c_str(), 65534, 65534), 0);
        EXPECT_FALSE(UserFolders::ensurePrivate(foreign, &error));
        EXPECT_NE(error.find("another user"), std::string::npos) << error;
    }
}

}  // namespace
