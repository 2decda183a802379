/*
 * Checks how file names are resolved and read, using a temporary folder whose "res" directory is
 * the resource root. A relative name is tried in the resolution folders in their order, then
 * directly under the root. Reads go to the disk unless a file store is installed, in which case
 * that store answers instead. The file utilities are one shared object, so the fixture points it
 * at the folder before a test and purges it afterwards.
 */
#include "engine/core/CCFileUtils.h"

#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace cocos2d {
namespace {

class FileUtilsTest : public ::vqtest::TempHomeTest {
protected:
    void SetUp() override {
        files = CCFileUtils::sharedFileUtils();
        files->setResourceRootPath((home.root() / "res").string());
    }
    // A failed ASSERT in the memory-store test leaves before that test removes its store, which is
    // a local variable there. Clearing the pointer here keeps the next test from reading through a
    // dead object.
    void TearDown() override {
        cocos2dInitMemFile(nullptr);
        CCFileUtils::purgeFileUtils();
    }
    std::string res(const std::string& relative) { return (home.root() / "res" / relative).string(); }

    CCFileUtils* files = nullptr;
};

TEST_F(FileUtilsTest, ResolutionFoldersComeFirstInOrder) {
    home.writeFile("res/ui/a.json", "plain");
    home.writeFile("res/9x16/ui/a.json", "tall");
    home.writeFile("res/4x3/ui/a.json", "4x3");
    home.writeFile("res/win32/ui/a.json", "small");
    // The first folder in the order that holds the file wins, and a folder without it is passed
    // over: {"18x9", "4x3"} ends in 4x3, and {"3x2"} falls back to the plain file. A trailing
    // slash, as in "win32/", makes no difference.
    struct Case {
        std::vector<std::string> order;
        std::string expected;
    } cases[] = {
        {{}, "ui/a.json"},
        {{"9x16", "4x3"}, "9x16/ui/a.json"},
        {{"4x3"}, "4x3/ui/a.json"},
        {{"win32/"}, "win32/ui/a.json"},
        {{"3x2"}, "ui/a.json"},
        {{"18x9", "4x3"}, "4x3/ui/a.json"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        // The same name is looked up again after every change: cached answers must not survive it.
        files->setSearchResolutionsOrder(c.order);
        EXPECT_EQ(files->fullPathForFilename("ui/a.json"), res(c.expected));
    }
}

TEST_F(FileUtilsTest, SearchPathsAreTheResolutionFoldersEndingInSlash) {
    files->setSearchResolutionsOrder({"win32"});
    ASSERT_FALSE(files->getSearchPaths().empty());
    EXPECT_EQ(files->getSearchPaths().front(), "win32/");
    files->setSearchResolutionsOrder({"9x16", "4x3"});
    EXPECT_EQ(files->getSearchPaths(), (std::vector<std::string>{"9x16/", "4x3/"}));
    files->setSearchResolutionsOrder({});
    EXPECT_TRUE(files->getSearchPaths().empty());
}

TEST_F(FileUtilsTest, MissingFilesKeepTheirNameAndReadNothing) {
    // An unresolved name comes back unchanged rather than empty, so a caller has to use
    // isFileExist to tell whether the file was found.
    EXPECT_EQ(files->fullPathForFilename("ui/none.png"), "ui/none.png");
    EXPECT_EQ(files->fullPathForFilename(""), "");
    EXPECT_FALSE(files->isFileExist("ui/none.png"));
    // Starts at a value other than 0, so the check below proves that a failed read writes the
    // size.
    unsigned long size = 123;
    EXPECT_EQ(files->getFileData("ui/none.png", "rb", &size), nullptr);
    EXPECT_EQ(size, 0u);
}

TEST_F(FileUtilsTest, ReadsWholeFilesFromDisk) {
    // The explicit length 4 keeps the zero byte in the middle; without it the string would end
    // after "a". The zero and 0xff show that nothing is treated as text.
    const std::string bytes("a\0b\xff", 4);
    const auto path = home.writeFile("res/data/blob.bin", bytes);
    EXPECT_TRUE(files->isFileExist("data/blob.bin"));
    // A full path is accepted as it is, not joined to the resource root again.
    EXPECT_TRUE(files->isFileExist(path.string()));
    unsigned long size = 0;
    // The caller owns the returned buffer. The array form of unique_ptr frees it with delete[].
    std::unique_ptr<unsigned char[]> data(files->getFileData("data/blob.bin", "rb", &size));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(data.get()), size), bytes);
}

// A file store that holds files only in memory, like the program's offline store.
class MemoryFiles : public FileAccess {
public:
    std::map<std::string, std::string> files;
    bool exists(const std::string& path) override { return files.count(path) != 0; }
    bool readAll(const std::string& path, std::size_t maxBytes, std::vector<std::uint8_t>& out) override {
        auto it = files.find(path);
        // A missing or too large file fails before anything is written, so out keeps its former
        // content.
        if (it == files.end() || it->second.size() > maxBytes) return false;
        out.assign(it->second.begin(), it->second.end());
        return true;
    }
};

TEST_F(FileUtilsTest, ReadsMemoryFilesThroughTheInstalledStore) {
    home.writeFile("res/disk.txt", "on disk");
    MemoryFiles memory;
    // The key is the full path, since the store is asked for names already joined with the root
    // and the resolution folder.
    memory.files[res("win32/mem.txt")] = "in memory";
    cocos2dInitMemFile(&memory);
    files->setSearchResolutionsOrder({"win32"});
    EXPECT_EQ(files->fullPathForFilename("mem.txt"), res("win32/mem.txt"));
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(files->getFileBytes("mem.txt", bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "in memory");
    // The installed store decides what exists: the disk file is not in it.
    EXPECT_FALSE(files->isFileExist("disk.txt"));

    // Taking the store out turns both answers round at once, so results found through the store
    // must not stay cached.
    cocos2dInitMemFile(nullptr);
    EXPECT_FALSE(files->isFileExist("mem.txt"));
    EXPECT_TRUE(files->isFileExist("disk.txt"));
}

TEST_F(FileUtilsTest, WritablePathFollowsTheDataRoot) {
    // The writable path ends in a slash even where the folder is given without one, so callers can
    // append a name directly.
    EXPECT_EQ(files->getWritablePath(), home.dataRoot().string() + "/");
    files->setWritablePath(home.root().string());
    EXPECT_EQ(files->getWritablePath(), home.root().string() + "/");
}

}  // namespace
}  // namespace cocos2d
