/*
 * Checks two path guards: one works on text alone, the other follows links on a real folder tree.
 * The first cleans up a relative path, optionally decoding it, and refuses whatever could climb
 * out. The second compares where folder and path really lead, so both must exist.
 */
#include "base/vqSafePath.h"

#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// Drop removes empty segments and adds a leading slash, but refuses a path with nothing left, such
// as "/". Refuse rejects empty segments, yet keeps one trailing slash. The dot checks come after
// decoding, so "%2e%2e" is refused when decoded and is an ordinary name otherwise. A segment of
// three dots is refused too, while "..name" passes. A "+" stays a plus.
TEST(SafePath, RelativePathsAreDecodedOnceAndRefuseEscapes) {
    struct Case {
        const char* path;
        bool decode;
        vqEmptySegments empty;
        const char* result;  // null: refused
    };
    constexpr auto kDrop = vqEmptySegments::Drop;
    constexpr auto kRefuse = vqEmptySegments::Refuse;
    const Case cases[] = {
        {"/a//b/", false, kDrop, "/a/b"},
        {"docs/a.png", false, kDrop, "/docs/a.png"},
        {"/a/%2e%2e/b", true, kDrop, nullptr},
        {"/a/%2e%2e/b", false, kDrop, "/a/%2e%2e/b"},
        {"/a+b%20c", true, kDrop, "/a+b c"},
        {"/a\\b", false, kDrop, nullptr},
        {"/..", false, kDrop, nullptr},
        {"/./a", false, kDrop, nullptr},
        {"/", false, kDrop, nullptr},
        // Decoded once: an escaped percent sign stays a percent sign, never a second escape.
        {"/%252e%252e/x", true, kRefuse, "/%2e%2e/x"},
        {"/a//b", false, kRefuse, nullptr},
        {"a//b", false, kRefuse, nullptr},
        {"/a/b/", false, kRefuse, "/a/b/"},
        {"....//x", false, kRefuse, nullptr},
        {"/.../x", false, kRefuse, nullptr},
        {"..\\x", false, kRefuse, nullptr},
        {"%2e%2e/", true, kRefuse, nullptr},
        {"/..name", false, kRefuse, "/..name"},
        {"/a%00b", true, kRefuse, nullptr},
    };
    for (const Case& c : cases) {
        std::string out;
        bool safe = vq_safe_relative_path(c.path, c.decode, &out, c.empty);
        EXPECT_EQ(safe, c.result != nullptr) << c.path;
        if (c.result) {
            EXPECT_EQ(out, c.result) << c.path;
        }
    }
    // The explicit length keeps the zero byte, which must be refused even without decoding.
    std::string withNul("/a\0b", 4);
    std::string out;
    EXPECT_FALSE(vq_safe_relative_path(withNul, false, &out));
}

TEST(SafePath, APathIsInsideAFolderOnlyWhenItsLinksStayThere) {
    vqtest::TempHome home;
    namespace fs = std::filesystem;
    const fs::path root = home.root() / "root";
    // The files are written first because the links below need the "root" folder to exist.
    home.writeFile("root/in.txt", "in");
    home.writeFile("root/sub/deep.txt", "deep");
    home.writeFile("outside/secret.txt", "secret");
    fs::create_symlink(home.root() / "outside/secret.txt", root / "out-link");
    fs::create_symlink(root / "in.txt", root / "in-link");
    fs::create_directory_symlink(home.root() / "outside", root / "out-dir");
    struct Case {
        fs::path path;
        bool inside;
    };
    const Case cases[] = {
        {root / "in.txt", true},           {root / "sub/deep.txt", true},     {root, true},
        {root / "in-link", true},          {root / "out-link", false},        {root / "out-dir/secret.txt", false},
        {root / "../outside/secret.txt", false}, {root / "missing.txt", false}, {home.root() / "rootx", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(vq_path_is_inside(root.string(), c.path.string()), c.inside) << c.path;
    }
    // A missing folder contains nothing, even when the path itself exists.
    EXPECT_FALSE(vq_path_is_inside((home.root() / "missing").string(), (root / "in.txt").string()));
}

}  // namespace
