/*
 * Packs and unpacks folders with vq_zip_folder and vq_unzip in a temporary home, and looks into
 * the archives with minizip directly so that the two functions do not merely confirm each other.
 * Archives with unusual entry names come from writeArchive, because the packer would not make them
 * from a plain folder. The tests cover stored names, overwriting, passwords, entries that point
 * outside the target, and damage. Entry names are stored with backslashes, while the files on disk
 * use normal folders.
 */
#include "base/vqZip.h"

#include "testing/TempHome.h"
#include "testing/ZipArchive.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <unzip.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Entries = vqtest::ZipEntries;

class Zip : public vqtest::TempHomeTest {
protected:
    std::string path(const std::string& relative) const { return (home.root() / relative).string(); }

    // Writes an archive with exactly these entry names, as another tool might.
    std::string writeArchive(const std::string& name, const Entries& entries) const {
        std::string zipPath = path(name);
        vqtest::WriteZipArchive(zipPath, entries);
        return zipPath;
    }

    // Names are sorted because folder listing order is not fixed. An archive that cannot be opened
    // gives an empty list, since minizip answers a null handle with an error. Names must stay
    // under 256 characters: minizip adds the closing zero only when there is room.
    static std::vector<std::string> namesIn(const std::string& zipPath) {
        std::vector<std::string> names;
        unzFile zip = unzOpen64(zipPath.c_str());
        for (int err = unzGoToFirstFile(zip); err == UNZ_OK; err = unzGoToNextFile(zip)) {
            char name[256];
            unzGetCurrentFileInfo64(zip, nullptr, name, sizeof name, nullptr, 0, nullptr, 0);
            names.push_back(name);
        }
        unzClose(zip);
        std::sort(names.begin(), names.end());
        return names;
    }

    // Covers a file at the top, one of 70000 bytes a level down, and an empty one two levels down,
    // which must still get an entry.
    void makeTree() const {
        home.writeFile("src/a.txt", "alpha");
        home.writeFile("src/sub/b.bin", std::string(70000, '\x07'));
        home.writeFile("src/sub/deeper/c.txt", "");
    }
};

TEST_F(Zip, FolderRoundTripsWithBackslashPaths) {
    makeTree();
    // The working directory belongs to the whole process, so neither packing nor unpacking may
    // leave it changed.
    std::string cwdBefore = fs::current_path();
    // The target is given as "out" and the archive appears as "out.zip". The last argument keeps
    // the folder paths in the entry names.
    ASSERT_TRUE(vq_zip_folder(path("src").c_str(), path("out").c_str(), nullptr, true, false, -1, true));
    EXPECT_EQ(namesIn(path("out.zip")),
              (std::vector<std::string>{"a.txt", "sub\\b.bin", "sub\\deeper\\c.txt"}));
    ASSERT_TRUE(vq_unzip(path("out.zip").c_str(), path("copy").c_str(), nullptr, true));
    EXPECT_EQ(home.readFile("copy/a.txt"), "alpha");
    EXPECT_EQ(home.readFile("copy/sub/b.bin"), std::string(70000, '\x07'));
    EXPECT_TRUE(fs::exists(path("copy/sub/deeper/c.txt")));
    EXPECT_EQ(fs::current_path().string(), cwdBefore);
}

TEST_F(Zip, WithoutPathsOnlyNamesAreStoredAndExtracted) {
    makeTree();
    ASSERT_TRUE(vq_zip_folder(path("src").c_str(), path("flat.zip").c_str(), nullptr, true, false, 0, false));
    EXPECT_EQ(namesIn(path("flat.zip")), (std::vector<std::string>{"a.txt", "b.bin", "c.txt"}));
    // The explicit "dir/" entry must not create a folder when paths are off; just the file's own
    // name counts.
    std::string nested = writeArchive("nested.zip", {{"dir/", ""}, {"dir/in.txt", "in"}});
    ASSERT_TRUE(vq_unzip(nested.c_str(), path("flat").c_str(), nullptr, false));
    EXPECT_EQ(home.readFile("flat/in.txt"), "in");
    EXPECT_FALSE(fs::exists(path("flat/dir")));
}

TEST_F(Zip, OverwriteAndAppendModes) {
    home.writeFile("one.txt", "1");
    home.writeFile("two.txt", "2");
    std::string zipPath = path("set.zip");
    // The two flags after the password are overwrite and append. With neither, an existing archive
    // is refused; append adds to it, and overwrite replaces it, so the last archive holds two.txt
    // alone.
    ASSERT_TRUE(vq_zip_folder(path("one.txt").c_str(), zipPath.c_str(), nullptr, false, false, -1, true));
    EXPECT_FALSE(vq_zip_folder(path("two.txt").c_str(), zipPath.c_str(), nullptr, false, false, -1, true));
    ASSERT_TRUE(vq_zip_folder(path("two.txt").c_str(), zipPath.c_str(), nullptr, false, true, -1, true));
    EXPECT_EQ(namesIn(zipPath), (std::vector<std::string>{"one.txt", "two.txt"}));
    ASSERT_TRUE(vq_zip_folder(path("two.txt").c_str(), zipPath.c_str(), nullptr, true, false, -1, true));
    EXPECT_EQ(namesIn(zipPath), (std::vector<std::string>{"two.txt"}));
}

TEST_F(Zip, PasswordProtectsContent) {
    home.writeFile("secret/note.txt", "classified");
    // The different ending makes a lost or misplaced last block visible, which a uniform run might
    // hide.
    home.writeFile("secret/big.bin", std::string(100000, '\x5A') + "tail");
    std::string zipPath = path("locked.zip");
    // Level 0 stores the bytes unpacked, so encryption has to work with and without compression.
    // The second pass replaces the archive of the first, which needs the overwrite flag.
    for (int level : {-1, 0}) {
        ASSERT_TRUE(vq_zip_folder(path("secret").c_str(), zipPath.c_str(), "pw", true, false, level, true));
        unzFile zip = unzOpen64(zipPath.c_str());
        ASSERT_EQ(unzGoToFirstFile(zip), UNZ_OK);
        unz_file_info64 info{};
        unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0);
        unzClose(zip);
        // Bit 0 of the entry flags marks an encrypted entry.
        EXPECT_EQ(info.flag & 1u, 1u) << level;
        EXPECT_FALSE(vq_unzip(zipPath.c_str(), path("none").c_str(), nullptr, true)) << level;
        EXPECT_FALSE(vq_unzip(zipPath.c_str(), path("wrong").c_str(), "nope", true)) << level;
        // Levels -1 and 0 give the folders "right0" and "right1", so the second pass cannot find
        // files from the first.
        std::string target = "right" + std::to_string(level + 1);
        ASSERT_TRUE(vq_unzip(zipPath.c_str(), path(target).c_str(), "pw", true)) << level;
        EXPECT_EQ(home.readFile(target + "/note.txt"), "classified");
        EXPECT_EQ(home.readFile(target + "/big.bin"), std::string(100000, '\x5A') + "tail");
    }
}

TEST_F(Zip, EntriesLeavingTheTargetAreSkipped) {
    std::string zipPath = writeArchive("evil.zip", {{"../escape.txt", "x"},
                                                    {"/tmp/absolute.txt", "x"},
                                                    {"C:\\drive.txt", "x"},
                                                    {"ok\\..\\..\\up.txt", "x"},
                                                    {"good\\kept.txt", "kept"}});
    // The target lies two levels deep so that a climbing entry would still end up inside the
    // temporary home, where the checks below can find it.
    ASSERT_TRUE(vq_unzip(zipPath.c_str(), path("target/inner").c_str(), nullptr, true));
    EXPECT_EQ(home.readFile("target/inner/good/kept.txt"), "kept");
    EXPECT_FALSE(fs::exists(path("target/escape.txt")));
    EXPECT_FALSE(fs::exists(path("target/up.txt")));
    EXPECT_FALSE(fs::exists(path("up.txt")));
    EXPECT_FALSE(fs::exists(path("target/inner/C:/drive.txt")));
    // Asking for a skipped entry by name leaves nothing to unpack, so here the call fails.
    EXPECT_FALSE(vq_unzip((zipPath + ",../escape.txt").c_str(), path("target/inner").c_str(), nullptr, true));
}

TEST_F(Zip, SingleEntryAndFailures) {
    std::string zipPath = writeArchive("pair.zip", {{"a.txt", "A"}, {"b.txt", "B"}});
    // A comma after the archive path picks a single entry by its name.
    ASSERT_TRUE(vq_unzip((zipPath + ",b.txt").c_str(), path("one").c_str(), nullptr, true));
    EXPECT_EQ(home.readFile("one/b.txt"), "B");
    EXPECT_FALSE(fs::exists(path("one/a.txt")));
    EXPECT_FALSE(vq_unzip((zipPath + ",missing.txt").c_str(), path("one").c_str(), nullptr, true));
    // The ".zip" suffix may be left out.
    EXPECT_TRUE(vq_unzip(path("pair").c_str(), path("two").c_str(), nullptr, true));
    EXPECT_FALSE(vq_unzip(zipPath.c_str(), path("looks.like.file").c_str(), nullptr, true));
    EXPECT_FALSE(vq_unzip(path("none.zip").c_str(), path("three").c_str(), nullptr, true));
    EXPECT_FALSE(vq_unzip(zipPath.c_str(), nullptr, nullptr, true));

    // A damaged stored entry fails its CRC check.
    home.writeFile("plain.txt", std::string(1000, 'p'));
    std::string stored = path("stored.zip");
    // Level 0 keeps the text as it is, so the run of 'p' can be found in the archive and one byte
    // changed without touching the headers.
    ASSERT_TRUE(vq_zip_folder(path("plain.txt").c_str(), stored.c_str(), nullptr, true, false, 0, true));
    std::string bytes = home.readFile("stored.zip");
    bytes[bytes.find(std::string(100, 'p')) + 50] = 'q';
    home.writeFile("stored.zip", bytes);
    EXPECT_FALSE(vq_unzip(stored.c_str(), path("four").c_str(), nullptr, true));
}

TEST_F(Zip, ListDirFilesRelativeWithBackslashes) {
    makeTree();
    std::vector<std::string> files;
    ASSERT_TRUE(vq_list_dir_files(path("src").c_str(), nullptr, &files));
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"a.txt", "sub\\b.bin", "sub\\deeper\\c.txt"}));
    files.clear();
    // The names stay relative to the first folder, so they still start with "sub\" when only that
    // subfolder is listed.
    ASSERT_TRUE(vq_list_dir_files(path("src").c_str(), "sub", &files));
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"sub\\b.bin", "sub\\deeper\\c.txt"}));
    EXPECT_FALSE(vq_list_dir_files(path("src/a.txt").c_str(), nullptr, &files));
    // 300 characters exceed the usual 255-character limit for one file name, so the system itself
    // refuses this path.
    EXPECT_FALSE(vq_list_dir_files(("/" + std::string(300, 'x')).c_str(), nullptr, &files));
}

}  // namespace
