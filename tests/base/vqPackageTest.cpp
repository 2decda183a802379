/*
 * Builds package files in memory, unpacks them into the "app" folder of a temporary home and
 * compares the result on disk. One group of tests covers what a good package produces, with and
 * without overwriting. The others feed in altered headers, names that point elsewhere and broken
 * records, and expect a false result. Packages are written to a real file first because the
 * unpacker takes a path.
 */
#include "base/vqPackage.h"

#include "tests/base/PackageFixture.h"
#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using fixture::PackageBuilder;
namespace fs = std::filesystem;

class Package : public vqtest::TempHomeTest {
protected:
    bool unpack(const PackageBuilder& package, bool overwrite = true) {
        std::string path = home.writeFile("pkg.bin", package.bytes()).string();
        return vq_unpack_package(path.c_str(), target().c_str(), overwrite);
    }
    std::string target() const { return (home.root() / "app").string(); }
};

TEST_F(Package, UnpacksNestedFoldersAndFiles) {
    // Each end() closes the innermost open folder: the first closes "deep", the second "img", and
    // the last the root. That is why "app.js" lands beside "index.html". The trailing bytes given
    // with the picture must not show up in its content.
    PackageBuilder package;
    package.file("index.html", "<html>hi</html>")
        .folder("img")
        .file("logo.png", std::string(100000, '\x89'), "trailing bytes")
        .folder("deep")
        .file("empty.txt", "")
        .end()
        .end()
        .file("app.js", "run();")
        .end();
    ASSERT_TRUE(unpack(package));
    EXPECT_EQ(home.readFile("app/index.html"), "<html>hi</html>");
    EXPECT_EQ(home.readFile("app/img/logo.png"), std::string(100000, '\x89'));
    EXPECT_EQ(home.readFile("app/img/deep/empty.txt"), "");
    EXPECT_EQ(home.readFile("app/app.js"), "run();");
}

// An existing file of zero length counts as absent when overwriting is off, so "blank.txt" is
// filled while "kept.txt" keeps its local text. The second run uses the same package to show that
// the flag alone makes the difference.
TEST_F(Package, OverwriteOffKeepsFilesWithContentOnly) {
    home.writeFile("app/kept.txt", "local");
    home.writeFile("app/blank.txt", "");
    PackageBuilder package;
    package.file("kept.txt", "server").file("blank.txt", "server").file("new.txt", "server").end();
    ASSERT_TRUE(unpack(package, false));
    EXPECT_EQ(home.readFile("app/kept.txt"), "local");
    EXPECT_EQ(home.readFile("app/blank.txt"), "server");
    EXPECT_EQ(home.readFile("app/new.txt"), "server");
    ASSERT_TRUE(unpack(package, true));
    EXPECT_EQ(home.readFile("app/kept.txt"), "server");
}

TEST_F(Package, BadHeadersAreRefused) {
    std::string good = PackageBuilder().file("a", "x").end().bytes();
    std::string badMagic = good;
    // Flipping one bit guarantees a different value whatever the byte held.
    badMagic[0] ^= 1;
    std::string badSignature = good;
    badSignature[6] ^= 1;
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"magic", badMagic},
        {"signature", badSignature},
        {"root with a name", PackageBuilder(1, 3).raw("abc").file("a", "x").end().bytes()},
        {"root not a folder", PackageBuilder(0, 0).file("a", "x").end().bytes()},
        {"short", good.substr(0, 20)},
    };
    for (const auto& [name, bytes] : cases) {
        std::string path = home.writeFile("bad.bin", bytes).string();
        EXPECT_FALSE(vq_unpack_package(path.c_str(), target().c_str(), true)) << name;
        // The header must be refused before the first entry is written, so file "a" may not appear
        // either.
        EXPECT_FALSE(fs::exists(target() + "/a")) << name;
    }
    EXPECT_FALSE(vq_unpack_package((home.root() / "missing.bin").c_str(), target().c_str(), true));
}

TEST_F(Package, NamesThatLeaveTheFolderAreRefused) {
    // The last name needs an explicit length, because a plain literal would end at its zero byte.
    // Each name is tried both as a file and as a folder.
    for (const std::string& name : std::vector<std::string>{"..", ".", "", "../escape.txt", "sub/x.txt",
                                                            "sub\\x.txt", std::string("a\0b", 3)}) {
        PackageBuilder package;
        package.file(name, "evil").end();
        EXPECT_FALSE(unpack(package)) << name;
        PackageBuilder asFolder;
        asFolder.folder(name).file("x.txt", "evil").end().end();
        EXPECT_FALSE(unpack(asFolder)) << name;
    }
    EXPECT_FALSE(fs::exists(home.root() / "escape.txt"));
    // A folder called "." or "" would put its file straight into the target, where this check
    // would find it.
    EXPECT_FALSE(fs::exists(target() + "/x.txt"));
}

// Only the return value is checked here, not what was already written before the damage was met.
// The "not zlib" record is laid out as kind 0, name length 1, the name "z", size 4 and four bytes
// that are no zlib stream, 17 bytes in all.
TEST_F(Package, DamagedContentFails) {
    std::string longName(256, 'n');
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"no end record", PackageBuilder().file("a.txt", "x").bytes()},
        {"unknown kind", PackageBuilder().raw(std::string("\x07\0\0\0\0\0\0\0", 8)).end().bytes()},
        {"name too long", PackageBuilder().file(longName, "x").end().bytes()},
        {"stream cut short", PackageBuilder().file("a.txt", std::string(5000, 'q')).bytes().substr(0, 60)},
        {"not zlib", PackageBuilder().raw(std::string("\0\0\0\0\1\0\0\0z\4\0\0\0junk", 17)).end().bytes()},
    };
    for (const auto& [name, bytes] : cases) {
        std::string path = home.writeFile("bad.bin", bytes).string();
        EXPECT_FALSE(vq_unpack_package(path.c_str(), target().c_str(), true)) << name;
    }
}

}  // namespace
