/*
 * Checks how a picked file, an open source or a block of memory is copied into the download
 * folder, and which name the copy gets. The last argument of the copy functions chooses the name:
 * false takes the SHA-1 of the content, true keeps the name passed in. The fixture sets up the
 * program's folders inside a temporary home, and the tests find a copy again through CResourceRef.
 */
#include "app/public/vqDownloadDirCopies.h"

#include "app/public/CResourceRef.h"
#include "app/start/CDirMng.h"
#include "base/vqDigest.h"
#include "base/vqEdition.h"
#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string sha1Of(const std::string& bytes) {
    // A SHA-1 is 20 bytes, so 40 hex digits plus the closing zero.
    char out[41];
    return vq_sha1_hex(bytes.data(), static_cast<int>(bytes.size()), out);
}

class DownloadDirCopiesTest : public ::testing::Test {
protected:
    DownloadDirCopiesTest() { dirs.Init(); }
    std::string picked(const std::string& name, const std::string& bytes) {
        fs::path path = home.root() / "picked" / name;
        fs::create_directories(path.parent_path());
        // The stream is a temporary that closes at the end of this statement, so the bytes are on
        // disk before the path is returned.
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }
    std::string placeOf(const std::string& name) {
        return CResourceRef("imfile", name.c_str()).GetLocalPath();
    }

    // Must stay above dirs, which is built from its root.
    vqtest::TempHome home;
    CDirMng dirs{home.root().string(), "vqstudent"};
};

TEST_F(DownloadDirCopiesTest, AFileLandsUnderTheDigestOfItsContentWhereverItCameFrom) {
    const std::string bytes = "the picked voice";
    std::string name;
    int64_t size = 0;
    ASSERT_TRUE(DupFileToDownloadDir(picked("a/rec.mp3", bytes), &name, &size, "imfile", false));
    EXPECT_EQ(name, sha1Of(bytes) + ".mp3");
    EXPECT_EQ(readAll(placeOf(name)), bytes);

    std::string again;
    // Another folder and another file name, but the same bytes, so the name must not change. The
    // copy from memory has no path to take an extension from and is given ".mp3".
    ASSERT_TRUE(DupFileToDownloadDir(picked("b/other.mp3", bytes), &again, &size, "imfile", false));
    EXPECT_EQ(again, name);
    std::string fromMemory;
    ASSERT_TRUE(DupFileDataToDownloadDir(bytes.data(), static_cast<int64_t>(bytes.size()), ".mp3",
                                         &fromMemory, "imfile", false));
    EXPECT_EQ(fromMemory, name);

    // A file already at its place is not copied onto itself.
    std::string same;
    // Source and target are one file here. Opening it for writing would empty it before it was
    // read, so the content is checked again.
    EXPECT_TRUE(DupFileToDownloadDir(placeOf(name), &same, &size, "imfile", false));
    EXPECT_EQ(readAll(placeOf(name)), bytes);
}

TEST_F(DownloadDirCopiesTest, AGivenNameIsKeptAndNothingIsMadeWithoutANameOrASource) {
    // The name goes both ways: "chosen" goes in and "chosen.txt" comes back, with the extension of
    // the source.
    std::string name = "chosen";
    int64_t size = 0;
    ASSERT_TRUE(DupFileToDownloadDir(picked("doc.txt", "text"), &name, &size, "imfile", true));
    EXPECT_EQ(name, "chosen.txt");
    EXPECT_EQ(readAll(placeOf(name)), "text");

    std::string empty;
    EXPECT_FALSE(DupFileToDownloadDir(picked("x.txt", "text"), &empty, &size, "imfile", true));
    std::string missing;
    EXPECT_FALSE(
        DupFileToDownloadDir((home.root() / "nowhere.txt").string(), &missing, &size, "imfile", false));
}

// The student program takes a copy that came out empty as failed after four tries; the parent program
// takes the result of its one copy.
TEST_F(DownloadDirCopiesTest, AnEmptyCopyFailsOnlyInTheStudentProgram) {
    const struct {
        Edition edition;
        bool copied;
    } cases[] = {{Edition::Student, false}, {Edition::Parent, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.edition));
        // Lasts for one round of the loop, so the edition does not leak into the next case.
        const vqEdition::ScopedForTest edition(c.edition);
        std::string name = "empty";
        EXPECT_EQ(DupFileHandleToDownloadDir(picked("e.txt", ""), ".txt", &name, "imfile", true), c.copied);
        // The counterpart with content must succeed in both programs, which shows that the
        // emptiness caused the failure above.
        std::string full = "full";
        EXPECT_TRUE(DupFileHandleToDownloadDir(picked("f.txt", "text"), ".txt", &full, "imfile", true));
        EXPECT_EQ(readAll(placeOf(full)), "text");
    }
}

// Before the folders are known a resource has no place: nothing is written beside the working folder.
TEST(DownloadDirCopiesWithoutFolders, WriteNothing) {
    // Holds only while no CDirMng exists, so the fixture above, which creates one, cannot be used
    // here.
    ASSERT_EQ(CDirMng::Get(), nullptr);
    vqtest::TempHome home;
    fs::path source = home.root() / "a.txt";
    std::ofstream(source, std::ios::binary) << "text";
    std::string name;
    int64_t size = 0;
    EXPECT_FALSE(DupFileToDownloadDir(source.string(), &name, &size, "imfile", false));
}

}  // namespace
